#pragma once
// Keeps the walking ants' navigation in step with the digging: takes the static snapshot when the
// scene starts and, whenever a terrain system has shown new dug meshes, rebuilds the navigation through
// the scene's BurrowNavMeshRuntime (on the same object). One rebuild runs at a time, a new one starts
// at most every `minInterval` seconds, and while digs keep landing it waits for a pause of
// `settleSeconds` (at most `maxWait` seconds since the last start): a rebuild competes with the dig's
// own jobs for the cores and made the slowest dig frames twice as slow. Digs that land meanwhile are
// picked up by the next rebuild.
#include <cstdint>

#include "burrow/runtime/burrow_nav_mesh_runtime.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class DugGroundNavigation final : public Behaviour {
public:
    float minInterval = 1.0f;    // seconds between the starts of two rebuilds
    float settleSeconds = 0.5f;  // a pause in the digging this long lets a rebuild start
    float maxWait = 5.0f;        // ... or this long since the last start, pause or not

    bool IsUpdating() const { return updating_; }
    // Rebuilds started so far (for tests and the developer overlay).
    int Rebuilds() const { return rebuilds_; }

    void Start() override;
    void Update() override;

private:
    uint64_t AppliedDigs() const;

    Ref<burrow::BurrowNavMeshRuntime> nav_;
    uint64_t seen_ = 0;         // digs the navigation has been rebuilt for
    uint64_t lastApplied_ = 0;  // digs applied as of the last frame
    float sinceDig_ = 0;
    bool updating_ = false;
    float sinceStart_ = 0;
    int rebuilds_ = 0;
};

}  // namespace af
