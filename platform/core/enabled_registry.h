#pragma once
// The enabled behaviours of one type, kept up to date by the type's own OnEnable and OnDisable, so a
// per-frame walk (the window backend's draw) reads a flat list instead of searching every object of
// the world and allocating a result each time.
//
//   class Terrain : public Behaviour {
//       static EnabledRegistry<Terrain>& Registry();         // a function-local static in the .cpp
//       void OnEnable() override { Registry().Add(this); }
//       void OnDisable() override { Registry().Remove(this); }
//   };
//   for (Terrain* t : Terrain::Registry().items())
//       if (EnabledRegistry<Terrain>::IsListedIn(*t, world)) ...   // the list spans every world
//
// Order: enabling order. One list holds the behaviours of every live world (tests run several), so a
// reader checks IsListedIn(world). A behaviour is listed from its OnEnable until its OnDisable (which
// runs before it or its object is destroyed); one marked for destruction is still listed until the end
// of the frame, and IsListedIn skips it. Main thread only.
#include <algorithm>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace af {

template <class T>
class EnabledRegistry {
public:
    void Add(T* b) {
        if (std::find(items_.begin(), items_.end(), b) == items_.end()) items_.push_back(b);
    }
    void Remove(T* b) { std::erase(items_, b); }
    const std::vector<T*>& items() const { return items_; }

    // Listed for `world` and not on its way out this frame.
    static bool IsListedIn(const T& b, const World& world) {
        return &b.world() == &world && !b.destroying() && !b.sceneObject().destroying();
    }

private:
    std::vector<T*> items_;
};

}  // namespace af
