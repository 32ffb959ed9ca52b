/*
 * Keeps an object's labels, flags and components and answers typed component searches on itself,
 * below it and above it. The searches use dynamic_cast, so asking for a base class finds derived
 * components, and they skip components already marked for destruction. AddComponent passes the new
 * component to Attach, which stores it and lets World run its first callbacks. Components are
 * owned here, while the parent and child links live in the Transform.
 */
#pragma once
// A named scene object with a transform and components. Created and destroyed through its World.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/transform.h"

namespace af {

class Scene;

class SceneObject final : public Object {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // Layers run from 0 to 31. A value outside falls back to 0 and is not clamped, so 32 becomes
    // 0, not 31.
    void SetLayer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }
    // Turns true as soon as destruction is requested, which can be well before the object is
    // deleted.
    bool destroying() const { return destroying_; }

    // Constructs T(args...) on this object. Behaviours get Awake/OnEnable at once when active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move. The component lives on the heap, so the reference holds even when
        // Awake adds more components and components_ reallocates.
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Tested again at each level of the recursion, so an inactive child is skipped together
        // with its whole branch.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->sceneObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The search starts on this object itself and, unlike the child searches, also looks at
    // inactive objects.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->sceneObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    SceneObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        // Own matches come before those of the children, so the result is in depth-first order.
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* c : transform_->children())
            c->sceneObject().template CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_{kUntagged};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    // Not owning: it points at the Transform that World::CreateObject puts first in components_.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the body needs the complete SceneObject type.
template <class T>
T* Component::GetComponent() const {
    return sceneObject_->GetComponent<T>();
}

}  // namespace af
