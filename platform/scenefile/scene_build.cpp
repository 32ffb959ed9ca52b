/*
 * Builds the objects of a checked scene document in a world and returns its roots in file order.
 * Objects are made parents first, then components are added and their fields applied, and only
 * then are the roots activated. Until that point new roots are kept inactive, themselves or
 * through an inactive holder, so nothing wakes in a half-built scene.
 */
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

// Values the file leaves out are not touched, so a prefab instance keeps its own.
void ApplyPose(const ObjectEntry& decl, SceneObject& go) {
    Transform& t = go.transform();
    if (decl.position) t.SetLocalPosition(*decl.position);
    if (decl.rotation) t.SetLocalEulerAngles(*decl.rotation);
    if (decl.scale) t.SetLocalScale(*decl.scale);
    if (decl.tag) go.SetTag(*decl.tag);
    if (decl.layer) go.SetLayer(*decl.layer);
}

}  // namespace

std::vector<SceneObject*> BuildDocument(World& world, const SceneDocument& doc, Transform* parent) {
    World::CallbackScope scope(world);
    for (auto& [index, name] : doc.layerNames)
        Layers::SetLayerName(index, name);

    const int n = static_cast<int>(doc.objects.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Parents must exist before their children, and the stable sort keeps file order within a
    // depth: depths 1, 0, 2, 0 are built in the order 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return doc.objects[a].depth < doc.objects[b].depth; });

    AssetRegistry* assets = world.FindSystem<AssetRegistry>();
    SceneObject* holder = nullptr;
    std::vector<Made> made(n);
    for (int i : order) {
        const ObjectEntry& decl = doc.objects[i];
        Transform* under = decl.parent >= 0 ? &made[decl.parent].object->transform() : parent;
        SceneObject* go = nullptr;
        if (!decl.prefab.empty() && assets) {
            if (decl.parent < 0) {
                if (!holder) {
                    holder = &world.CreateObject("(scene file holder)", parent);
                    // Switched off before anything is instantiated under it, so a prefab root is
                    // inactive in the hierarchy whatever its own flag says.
                    holder->SetActive(false);
                }
                under = &holder->transform();
                made[i].staged = true;
            }
            go = assets->Instantiate(decl.prefab, under);
            if (go) go->SetName(decl.name);
        }
        if (!go) {
            // Without a registry or an instance, a plain object takes the prefab's place directly
            // under its real parent, so it must not be treated as waiting in the holder.
            made[i].staged = false;
            go = &world.CreateObject(decl.name,
                                     decl.parent >= 0 ? &made[decl.parent].object->transform() : parent);
            // Roots wait inactive until the whole file is in place; below them nothing wakes anyway.
            go->SetActive(decl.parent >= 0 ? decl.active.value_or(true) : false);
        } else if (decl.parent >= 0 && decl.active) {
            go->SetActive(*decl.active);
        }
        made[i].object = go;
        ApplyPose(decl, *go);
    }

    std::vector<SceneObject*> objects(n);
    for (int i = 0; i < n; ++i)
        objects[i] = made[i].object;
    BuildContext ctx(world, objects);
    // Runs after every object exists, so a field can refer to an object that comes later in the
    // file.
    for (int i = 0; i < n; ++i)
        for (const ComponentEntry& comp : doc.objects[i].components) {
            Component& c = comp.type->AddTo(*objects[i]);
            for (const FieldApply& apply : comp.fields)
                apply(c, ctx);
        }

    std::vector<SceneObject*> roots;
    for (int i = 0; i < n; ++i) {
        const ObjectEntry& decl = doc.objects[i];
        if (decl.parent >= 0) continue;
        SceneObject& go = *objects[i];
        if (made[i].staged) {
            // The flag is set while the holder still keeps the instance inactive, so a root
            // declared inactive does not wake when it moves to its real parent.
            if (decl.active) go.SetActive(*decl.active);
            go.transform().SetParent(parent, false);
        } else {
            go.SetActive(decl.active.value_or(true));
        }
        // Plain roots were placed under the parent earlier than staged ones; moving each to the
        // end in turn restores file order.
        go.transform().SetAsLastSibling();
        roots.push_back(&go);
    }
    // The holder goes only after the staged roots have moved out, since destroying it would take
    // its children along.
    if (holder) world.Destroy(*holder);
    for (auto& fn : ctx.TakeAfterAwake())
        fn();
    return roots;
}

}  // namespace af::scenefile
