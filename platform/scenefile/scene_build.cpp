#include "platform/scenefile/scene_build.h"

#include <algorithm>
#include <numeric>

#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"

namespace af::scenefile {
namespace {

struct Made {
    SceneObject* object = nullptr;
    bool staged = false;  // a root prefab instance waiting in the holder
};

void ApplyPose(const ObjectSpec& spec, SceneObject& go) {
    Transform& t = go.transform();
    if (spec.position) t.SetLocalPosition(*spec.position);
    if (spec.rotation) t.SetLocalEulerAngles(*spec.rotation);
    if (spec.scale) t.SetLocalScale(*spec.scale);
    if (spec.tag) go.SetTag(*spec.tag);
    if (spec.layer) go.SetLayer(*spec.layer);
}

}  // namespace

std::vector<SceneObject*> BuildDocument(World& world, const SceneDocument& doc, Transform* parent) {
    World::CallbackScope scope(world);
    for (auto& [index, name] : doc.layerNames)
        Layers::SetLayerName(index, name);

    const int n = static_cast<int>(doc.objects.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return doc.objects[a].depth < doc.objects[b].depth; });

    AssetRegistry* assets = world.FindSystem<AssetRegistry>();
    SceneObject* holder = nullptr;
    std::vector<Made> made(n);
    for (int i : order) {
        const ObjectSpec& spec = doc.objects[i];
        Transform* under = spec.parent >= 0 ? &made[spec.parent].object->transform() : parent;
        SceneObject* go = nullptr;
        if (!spec.prefab.empty() && assets) {
            if (spec.parent < 0) {
                if (!holder) {
                    holder = &world.CreateObject("(scene file holder)", parent);
                    holder->SetActive(false);
                }
                under = &holder->transform();
                made[i].staged = true;
            }
            go = assets->Instantiate(spec.prefab, under);
            if (go) go->SetName(spec.name);
        }
        if (!go) {
            made[i].staged = false;
            go = &world.CreateObject(spec.name,
                                     spec.parent >= 0 ? &made[spec.parent].object->transform() : parent);
            // Roots wait inactive until the whole file is in place; below them nothing wakes anyway.
            go->SetActive(spec.parent >= 0 ? spec.active.value_or(true) : false);
        } else if (spec.parent >= 0 && spec.active) {
            go->SetActive(*spec.active);
        }
        made[i].object = go;
        ApplyPose(spec, *go);
    }

    std::vector<SceneObject*> objects(n);
    for (int i = 0; i < n; ++i)
        objects[i] = made[i].object;
    BuildContext ctx(world, objects);
    for (int i = 0; i < n; ++i)
        for (const ComponentSpec& comp : doc.objects[i].components) {
            Component& c = comp.type->AddTo(*objects[i]);
            for (const FieldApply& apply : comp.fields)
                apply(c, ctx);
        }

    std::vector<SceneObject*> roots;
    for (int i = 0; i < n; ++i) {
        const ObjectSpec& spec = doc.objects[i];
        if (spec.parent >= 0) continue;
        SceneObject& go = *objects[i];
        if (made[i].staged) {
            if (spec.active) go.SetActive(*spec.active);
            go.transform().SetParent(parent, false);
        } else {
            go.SetActive(spec.active.value_or(true));
        }
        go.transform().SetAsLastSibling();
        roots.push_back(&go);
    }
    if (holder) world.Destroy(*holder);
    for (auto& fn : ctx.TakeAfterAwake())
        fn();
    return roots;
}

}  // namespace af::scenefile
