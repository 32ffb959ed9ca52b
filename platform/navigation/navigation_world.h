#pragma once
// The navigation side of a World (a WorldSystem over Detour, reached with
// world.System<NavigationWorld>()): the navigation data in use, the agents walking on it, and
// queries. Each frame, at its start, finished asynchronous builds are swapped in (agents then ask for
// their destinations again); in the systems' update the agents move and their transforms follow.
//
//   auto& nav = world.System<NavigationWorld>();
//   NavMeshHit hit;
//   if (nav.SamplePosition(point, hit, 2.0f)) ... hit.position ...
//
// With SetWaitForBuilds(true) a frame waits for a running build instead of checking whether it is
// finished, so the new tiles always arrive in the frame after the request (deterministic runs, tests).
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_data.h"

namespace af {

class NavMeshAgent;

namespace nav_detail {
struct WorldImpl;
}

struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    float distance = Mathf::Infinity;
    int mask = 0;  // area bit of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float Length() const;
};

// A handle to navigation data in use; Remove() takes it out again.
struct NavMeshDataInstance {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
};

class NavigationWorld final : public WorldSystem {
public:
    NavigationWorld();
    ~NavigationWorld() override;

    NavMeshDataInstance AddNavMeshData(std::shared_ptr<NavMeshData> data);
    void RemoveNavMeshData(NavMeshDataInstance& instance);
    bool Contains(const NavMeshDataInstance& instance) const;

    // The nearest point on the navigation mesh within maxDistance of `source`.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance,
                        int areaMask = NavMeshAreas::AllAreas);
    // Corner points of the shortest path: complete, or partial up to the reachable point nearest to
    // the target (both return true); false with an invalid path when the start or the target has no
    // mesh near it.
    bool CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path,
                       int areaMask = NavMeshAreas::AllAreas);

    void SetWaitForBuilds(bool wait);
    bool waitForBuilds() const;
    // Builds started but not yet swapped in.
    int pendingBuilds() const;

    nav_detail::WorldImpl& impl() { return *impl_; }

    void BeginFrame(World& world) override;
    void Update(World& world) override;

private:
    std::unique_ptr<nav_detail::WorldImpl> impl_;
};

// The navigation world of World::Current(), for code written against static queries.
namespace NavMesh {
NavigationWorld& Current();
inline bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance,
                           int areaMask = NavMeshAreas::AllAreas) {
    return Current().SamplePosition(source, hit, maxDistance, areaMask);
}
inline bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    return Current().CalculatePath(source, target, path, areaMask);
}
inline NavMeshDataInstance AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    return Current().AddNavMeshData(std::move(data));
}
inline void RemoveNavMeshData(NavMeshDataInstance& instance) {
    Current().RemoveNavMeshData(instance);
}
}  // namespace NavMesh

}  // namespace af
