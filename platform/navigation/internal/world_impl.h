#pragma once
// Inside of the navigation world: the data in use with their crowds, and the agents' states
// (navigation .cpp files only; pulls in Detour).
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/navigation/internal/data_impl.h"
#include "platform/navigation/navigation_world.h"

namespace af {
class NavMeshAgent;
}

namespace af::nav_detail {

struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct Instance {
    uint64_t id = 0;
    std::shared_ptr<NavMeshData> data;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int capacity = 0;
    uint64_t generation = 0;       // mesh generation the query and crowd were made for
    uint64_t version = 0;          // data version last seen (tiles swapped since: agents re-request)
    std::vector<int> filterMasks;  // crowd filter slot -> area mask (slot 0: every area)
};

struct AgentState {
    Ref<NavMeshAgent> ref;
    NavMeshAgent* raw = nullptr;
    bool wanted = true;
    uint64_t instance = 0;  // 0: not on a mesh
    int idx = -1;           // crowd slot
    uint64_t paramsSeen = ~0ull;
    uint64_t requestSeen = ~0ull;
    Vector3 written;  // transform position last written (a different one means code moved it)
    bool haveWritten = false;
    Vector3 target;          // the destination snapped to the mesh
    bool requested = false;  // a move target is set in the crowd
    bool arrived = false;
    bool failed = false;
    bool hasPath = false;
    float remaining = 0;
    NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
    bool placed() const { return instance != 0 && idx >= 0; }
};

struct WorldImpl {
    ~WorldImpl();

    Instance* Find(uint64_t id);
    void Register(NavMeshAgent& a);
    void Unregister(NavMeshAgent& a);
    // Puts the agent on the mesh nearest to `pos` (searching `ext` around it). False when none is.
    bool Place(AgentState& s, Vector3 pos, Vector3 ext);
    void Unplace(AgentState& s);
    // Hands the agent's destination, stop flag and parameters to its crowd.
    void Request(AgentState& s);
    void PushParams(AgentState& s);
    void WriteTransform(AgentState& s);
    bool Nearest(Vector3 p, Vector3 ext, int areaMask, Instance*& inst, dtPolyRef& ref, Vector3& out);
    int FilterFor(Instance& inst, int areaMask);
    bool EnsureCrowd(Instance& inst, int agentsWanted);
    void RefreshInstance(Instance& inst);
    void PollBuilds(bool wait);
    void Update(float dt);

    std::vector<std::unique_ptr<Instance>> instances;
    uint64_t nextInstance = 1;
    std::vector<std::unique_ptr<AgentState>> agents;
    std::vector<std::shared_ptr<Operation>> pending;
    bool waitForBuilds = false;
};

Vector3 PlacementExtents(const NavMeshAgent& a);
inline Vector3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace af::nav_detail
