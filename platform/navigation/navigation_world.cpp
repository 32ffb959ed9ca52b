/*
 * Keeps agents walking on Detour meshes and answers position and path queries on the same data.
 * Each mesh in use is an instance with its own query and, once an agent stands on it, a crowd; an
 * agent's state names its instance by id and its crowd slot by index. Place puts an agent into a
 * crowd and Request then hands over its destination, always in that order. Update copies changes
 * from the agents into the crowds, steps them, and writes positions and path status back. Mesh
 * changes are noticed by comparing generation and version counters, after which agents are placed
 * or asked again.
 */
#include "platform/navigation/navigation_world.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/navigation/internal/world_impl.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace af {
namespace nav_detail {
namespace {

constexpr int kMaxPath = 512;
constexpr int kMaxCorners = 256;
// Passed to the crowd when it is created; Detour sizes its proximity grid and its search boxes
// from it.
constexpr float kMaxAgentRadius = 2.0f;
// A destination is snapped to the mesh within this box.
const float kTargetExtents[3] = {5.0f, 10.0f, 5.0f};

void SetAvoidance(dtCrowd& crowd) {
    // Low, medium, good and high quality sampling; agents use "medium".
    dtObstacleAvoidanceParams p;
    // Starting from the crowd's own slot 0 keeps the library's values for the fields not set
    // below. The copy is taken before the loop overwrites that slot.
    std::memcpy(&p, crowd.getObstacleAvoidanceParams(0), sizeof(p));
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

// Detour polygon flags are 16 bits wide, so only the low 16 bits of the mask count. A polygon
// passes when it shares at least one bit with them.
dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

// Points are packed as x, y, z triples, so i * 3 - 3 is the x of the point before. Fewer than two
// points give 0.
float PathLength(const float* pts, int n) {
    float len = 0;
    for (int i = 1; i < n; ++i) {
        float dx = pts[i * 3] - pts[i * 3 - 3], dy = pts[i * 3 + 1] - pts[i * 3 - 2],
              dz = pts[i * 3 + 2] - pts[i * 3 - 1];
        len += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return len;
}

}  // namespace

// These are half sizes: an agent of radius 0.5 and height 2 finds mesh up to 2 m to each side and
// 3 m above or below.
Vector3 PlacementExtents(const NavMeshAgent& a) {
    return {a.radius() + 1.5f, a.height() + 1.0f, a.radius() + 1.5f};
}

WorldImpl::~WorldImpl() {
    // Workers must be done before the data they read goes.
    for (auto& op : pending)
        if (op->worker.joinable()) op->worker.join();
    // Agents may outlive this object and hold a raw pointer to their state, so it is cleared
    // before the states go.
    for (auto& s : agents)
        if (NavMeshAgent* a = s->ref.get()) a->state_ = nullptr;
}

Instance* WorldImpl::Find(uint64_t id) {
    for (auto& i : instances)
        if (i->id == id) return i.get();
    return nullptr;
}

// An agent disabled and enabled again before the next Update still has its state. Marking it
// wanted is enough, since Update places any wanted agent that is off the mesh.
void WorldImpl::Register(NavMeshAgent& a) {
    if (a.state_ && a.state_->ref.get() == &a) {
        a.state_->wanted = true;
        return;
    }
    auto s = std::make_unique<AgentState>();
    s->ref = Ref<NavMeshAgent>(&a);
    s->raw = &a;
    a.state_ = s.get();
    agents.push_back(std::move(s));
    // On the mesh at once when there is one, like an agent placed in a scene.
    Vector3 p = a.transform().position() - Vector3(0, a.baseOffset(), 0);
    if (Place(*a.state_, p, PlacementExtents(a))) Request(*a.state_);
}

// Leaves the crowd at once but keeps the state in the list; Update drops it later, so the list
// does not change under a loop that is running.
void WorldImpl::Unregister(NavMeshAgent& a) {
    if (!a.state_) return;
    Unplace(*a.state_);
    a.state_->wanted = false;
}

// Searches each instance and keeps the closest hit; on a tie the one added first wins. Refreshing
// on the way means that a query never runs on a mesh object that has been replaced.
bool WorldImpl::Nearest(Vector3 p, Vector3 ext, int areaMask, Instance*& inst, dtPolyRef& ref, Vector3& out) {
    inst = nullptr;
    ref = 0;
    float best = Mathf::Infinity;
    dtQueryFilter filter = MakeFilter(areaMask);
    const float e[3] = {ext.x, ext.y, ext.z};
    const float c[3] = {p.x, p.y, p.z};
    for (auto& ip : instances) {
        RefreshInstance(*ip);
        if (!ip->query) continue;
        dtPolyRef r = 0;
        float pt[3];
        // Detour reports success with a zero reference when the box holds no matching polygon, so
        // both have to be tested.
        if (dtStatusFailed(ip->query->findNearestPoly(c, e, &filter, &r, pt)) || !r) continue;
        float d = (FromDt(pt) - p).sqrMagnitude();
        if (d < best) {
            best = d;
            inst = ip.get();
            ref = r;
            out = FromDt(pt);
        }
    }
    return inst != nullptr;
}

// Crowd agents name their filter by slot number, and agents with the same mask share a slot. Slot
// 0 lets all areas through and also serves as the fallback when the slots run out. A mask recorded
// while there is no crowd is written into it by EnsureCrowd.
int WorldImpl::FilterFor(Instance& inst, int areaMask) {
    if (areaMask == NavMeshAreas::AllAreas || (areaMask & 0xffff) == 0xffff) return 0;
    for (size_t i = 0; i < inst.filterMasks.size(); ++i)
        if (inst.filterMasks[i] == areaMask) return static_cast<int>(i);
    if (inst.filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        log::Get("navigation")
            ->warn("more than {} different agent area masks; extra ones walk every area",
                   DT_CROWD_MAX_QUERY_FILTER_TYPE - 1);
        return 0;
    }
    inst.filterMasks.push_back(areaMask);
    int slot = static_cast<int>(inst.filterMasks.size() - 1);
    if (inst.crowd) *inst.crowd->getEditableFilter(slot) = MakeFilter(areaMask);
    return slot;
}

static dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, int filter) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = a.radius();
    p.height = a.height();
    p.maxAcceleration = a.acceleration();
    // A stopped agent gets speed 0 instead of losing its target, so it can walk on along its path
    // when released.
    p.maxSpeed = a.isStopped() ? 0.0f : a.speed();
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Index 1 is the "medium" entry filled in by SetAvoidance: 5 divisions, 2 rings, depth 2.
    p.obstacleAvoidanceType = 1;
    p.separationWeight = 2.0f;
    p.queryFilterType = static_cast<unsigned char>(filter);
    return p;
}

// A Detour crowd has a fixed capacity, so growing means creating a new one and adding the agents
// again. Capacity starts at 64 and doubles: a 65th agent leads to 128.
bool WorldImpl::EnsureCrowd(Instance& inst, int wanted) {
    if (inst.crowd && inst.capacity >= wanted) return true;
    int cap = std::max(64, inst.capacity);
    while (cap < wanted)
        cap *= 2;
    // Agents already in the old crowd move over at their current positions.
    std::vector<std::pair<AgentState*, Vector3>> moving;
    for (auto& s : agents)
        if (s->instance == inst.id && s->idx >= 0 && inst.crowd) {
            // Positions are read here because the old crowd is freed below. Clearing the index
            // keeps the old slot number from being used with the new crowd.
            moving.emplace_back(s.get(), FromDt(inst.crowd->getAgent(s->idx)->npos));
            s->idx = -1;
        }
    inst.crowd.reset(dtAllocCrowd());
    inst.capacity = cap;
    if (!inst.crowd || !inst.crowd->init(cap, kMaxAgentRadius, inst.data->impl().mesh.get())) {
        log::Get("navigation")->error("agent crowd could not be created");
        inst.crowd.reset();
        inst.capacity = 0;
        // With no crowd left these agents count as unplaced, and Update tries to place them again
        // each frame.
        for (auto& [s, p] : moving)
            s->instance = 0;
        return false;
    }
    SetAvoidance(*inst.crowd);
    *inst.crowd->getEditableFilter(0) = MakeFilter(NavMeshAreas::AllAreas);
    // A new crowd knows nothing of the recorded masks; writing them back keeps the slot numbers
    // already handed out correct.
    for (size_t i = 1; i < inst.filterMasks.size(); ++i)
        *inst.crowd->getEditableFilter(static_cast<int>(i)) = MakeFilter(inst.filterMasks[i]);
    // Place calls EnsureCrowd again, which returns at its first line for this instance because the
    // new crowd is already large enough.
    for (auto& [s, p] : moving) {
        s->instance = 0;
        if (Place(*s, p, PlacementExtents(*s->raw))) Request(*s);
    }
    return true;
}

void WorldImpl::RefreshInstance(Instance& inst) {
    DataImpl& d = inst.data->impl();
    if (inst.generation == d.meshGeneration && inst.query) return;
    // The data got a new mesh object (new settings): new query and crowd, agents move over.
    std::vector<std::pair<AgentState*, Vector3>> moving;
    for (auto& s : agents)
        if (s->instance == inst.id && s->idx >= 0 && inst.crowd) {
            moving.emplace_back(s.get(), FromDt(inst.crowd->getAgent(s->idx)->npos));
            s->idx = -1;
            s->instance = 0;
        }
    inst.crowd.reset();
    inst.capacity = 0;
    inst.query.reset();
    // Both counters are set before any agent is placed again: Place comes back here through
    // Nearest and must find the instance current. Taking over the version also spares these agents
    // a second request in PollBuilds.
    inst.generation = d.meshGeneration;
    inst.version = d.version;
    if (!d.mesh) return;
    inst.query.reset(dtAllocNavMeshQuery());
    if (!inst.query || dtStatusFailed(inst.query->init(d.mesh.get(), 2048))) {
        inst.query.reset();
        return;
    }
    for (auto& [s, p] : moving)
        if (Place(*s, p, PlacementExtents(*s->raw))) Request(*s);
}

// Expects an unplaced agent and snaps it to the nearest mesh point in the box around pos. On
// failure the agent stays unplaced. It sets no destination, so callers follow a success with
// Request.
bool WorldImpl::Place(AgentState& s, Vector3 pos, Vector3 ext) {
    NavMeshAgent& a = *s.raw;
    Instance* inst = nullptr;
    dtPolyRef ref = 0;
    Vector3 at;
    if (!Nearest(pos, ext, a.areaMask(), inst, ref, at)) return false;
    int count = 0;
    for (auto& o : agents)
        if (o->instance == inst->id && o->idx >= 0) ++count;
    if (!EnsureCrowd(*inst, count + 1)) return false;
    dtCrowdAgentParams p = ParamsOf(a, FilterFor(*inst, a.areaMask()));
    const float fp[3] = {at.x, at.y, at.z};
    int idx = inst->crowd->addAgent(fp, &p);
    if (idx < 0) return false;
    s.instance = inst->id;
    s.idx = idx;
    s.paramsSeen = a.paramsVersion_;
    s.arrived = s.requested = s.failed = false;
    // Moves the object onto the mesh and records the result, so the next Update does not take the
    // snap for a move from outside.
    WriteTransform(s);
    return true;
}

void WorldImpl::Unplace(AgentState& s) {
    if (Instance* inst = Find(s.instance); inst && inst->crowd && s.idx >= 0) inst->crowd->removeAgent(s.idx);
    s.instance = 0;
    s.idx = -1;
    s.requested = false;
}

// The filter slot is looked up again each time because the area mask may be among the settings
// that changed.
void WorldImpl::PushParams(AgentState& s) {
    Instance* inst = Find(s.instance);
    if (!inst || !inst->crowd || s.idx < 0) return;
    dtCrowdAgentParams p = ParamsOf(*s.raw, FilterFor(*inst, s.raw->areaMask()));
    inst->crowd->updateAgentParameters(s.idx, &p);
    s.paramsSeen = s.raw->paramsVersion_;
}

// Turns the agent's current destination into a crowd target. The version is noted even for an
// unplaced agent; nothing is lost, because a later successful Place is followed by another
// Request.
void WorldImpl::Request(AgentState& s) {
    NavMeshAgent& a = *s.raw;
    s.requestSeen = a.requestVersion_;
    s.arrived = false;
    s.failed = false;
    if (!s.placed()) return;
    Instance& inst = *Find(s.instance);
    // Pushed first so that the crowd plans with the same area mask that is used below to snap the
    // destination.
    PushParams(s);
    if (!a.hasDestination_) {
        inst.crowd->resetMoveTarget(s.idx);
        s.requested = false;
        s.hasPath = false;
        s.status = NavMeshPathStatus::PathComplete;
        s.remaining = 0;
        return;
    }
    dtQueryFilter filter = MakeFilter(a.areaMask());
    const float c[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(inst.query->findNearestPoly(c, kTargetExtents, &filter, &ref, pt)) || !ref) {
        inst.crowd->resetMoveTarget(s.idx);
        s.requested = false;
        s.failed = true;
        s.hasPath = false;
        s.status = NavMeshPathStatus::PathInvalid;
        s.remaining = Mathf::Infinity;
        return;
    }
    // The crowd plans the path during its updates, so the remaining distance stays infinite until
    // Update sees a valid target. The snapped point, not the original destination, is what
    // distances are measured to.
    inst.crowd->requestMoveTarget(s.idx, ref, pt);
    s.target = FromDt(pt);
    s.requested = true;
    s.remaining = Mathf::Infinity;
}

void WorldImpl::WriteTransform(AgentState& s) {
    NavMeshAgent& a = *s.raw;
    if (!a.updatePosition || !s.placed()) return;
    Instance* inst = Find(s.instance);
    Vector3 p = FromDt(inst->crowd->getAgent(s.idx)->npos) + Vector3(0, a.baseOffset(), 0);
    a.transform().SetPosition(p);
    // The position is read back, not copied from p, so that rounding in the transform cannot look
    // like an outside move in Update's exact comparison.
    s.written = a.transform().position();
    s.haveWritten = true;
}

void WorldImpl::PollBuilds(bool wait) {
    for (size_t i = 0; i < pending.size();) {
        // A copy of the pointer, not a reference into the list, so it stays valid if the list
        // grows while Finish runs.
        auto op = pending[i];
        if (!op->Finish(wait || waitForBuilds)) {
            ++i;
            continue;
        }
        pending.erase(pending.begin() + static_cast<long>(i));
    }
    // Tiles swapped in: every agent on changed data asks for its destination again.
    for (auto& ip : instances) {
        Instance& inst = *ip;
        RefreshInstance(inst);
        // Several builds finished on the same data lead to one round of requests, since only the
        // version is compared. An instance that RefreshInstance has just rebuilt is skipped here.
        if (inst.version == inst.data->impl().version) continue;
        inst.version = inst.data->impl().version;
        for (auto& s : agents)
            if (s->wanted && s->instance == inst.id && s->ref.get()) Request(*s);
    }
}

void WorldImpl::Update(float dt) {
    // Drop agents that were removed.
    for (auto& s : agents)
        if (!s->ref.get() || !s->wanted) {
            // The crowd slot is released before the state goes. The agent's pointer is cleared
            // only if it still refers to this state.
            Unplace(*s);
            if (NavMeshAgent* a = s->ref.get(); a && a->state_ == s.get()) a->state_ = nullptr;
            s.reset();
        }
    std::erase(agents, nullptr);
    PollBuilds(false);

    for (auto& sp : agents) {
        AgentState& s = *sp;
        NavMeshAgent& a = *s.raw;
        Vector3 tp = a.transform().position();
        // The crowd works with the point on the mesh: a transform at y = 1.1 with a base offset of
        // 0.1 stands at 1.0. WriteTransform adds the offset back.
        Vector3 feet = tp - Vector3(0, a.baseOffset(), 0);
        if (s.placed()) {
            bool moved = a.updatePosition && s.haveWritten &&
                         (tp.x != s.written.x || tp.y != s.written.y || tp.z != s.written.z);
            if (moved) {
                // Moved by code, a tween or a parent: the agent goes to the mesh there.
                Unplace(s);
                if (Place(s, feet, PlacementExtents(a))) Request(s);
                // Request has already taken in new settings and destinations. If no mesh was near,
                // the agent is unplaced and is tried again next frame.
                continue;
            }
            if (s.paramsSeen != a.paramsVersion_) PushParams(s);
            if (s.requestSeen != a.requestVersion_) Request(s);
        } else if (Place(s, feet, PlacementExtents(a))) {
            Request(s);
        }
    }

    for (auto& ip : instances)
        if (ip->crowd && ip->crowd->getAgentCount() > 0) ip->crowd->update(dt, nullptr);

    for (auto& sp : agents) {
        AgentState& s = *sp;
        if (!s.placed()) continue;
        NavMeshAgent& a = *s.raw;
        Instance& inst = *Find(s.instance);
        const dtCrowdAgent* ag = inst.crowd->getAgent(s.idx);
        Vector3 pos = FromDt(ag->npos);
        if (s.requested) {
            if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
                s.requested = false;
                s.failed = true;
                s.hasPath = false;
                s.status = NavMeshPathStatus::PathInvalid;
                s.remaining = Mathf::Infinity;
            } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
                float pts[kMaxCorners * 3];
                int n = 0;
                // Measured along the corridor from the current position each frame, so bends
                // count: 4 m to a corner and 3 m beyond it give 7, not the 5 m of the direct line.
                inst.query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                             ag->corridor.getPathCount(), pts, nullptr, nullptr, &n,
                                             kMaxCorners);
                s.remaining = n > 0 ? PathLength(pts, n) : Vector3::Distance(pos, s.target);
                // A path that ends in another polygon than the target's is partial, and the
                // remaining distance then runs to the end of that path.
                bool complete = !ag->partial && ag->corridor.getLastPoly() == ag->targetRef;
                s.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
                s.hasPath = true;
                // The floor of 0.01 lets an agent with a stopping distance of 0 arrive despite
                // rounding.
                if (s.remaining <= std::max(a.stoppingDistance(), 0.01f)) {
                    // Arrived: stand still right here rather than coast on.
                    inst.crowd->resetMoveTarget(s.idx);
                    dtCrowdAgent* e = inst.crowd->getEditableAgent(s.idx);
                    dtVset(e->vel, 0, 0, 0);
                    dtVset(e->nvel, 0, 0, 0);
                    dtVset(e->dvel, 0, 0, 0);
                    s.requested = false;
                    s.arrived = true;
                }
            }
        }
        // Arrived agents report what is left, but never more than the stopping distance they honoured.
        if (s.arrived) s.remaining = std::min(Vector3::Distance(pos, s.target), a.stoppingDistance());
        WriteTransform(s);
        Vector3 v = FromDt(ag->vel);
        // Below 0.1 m/s over the ground the direction is too unsteady to turn by. Height is left
        // out so that agents stay upright on slopes.
        if (a.updateRotation && v.x * v.x + v.z * v.z > 0.01f) {
            Quaternion want = Quaternion::LookRotation({v.x, 0, v.z});
            a.transform().SetRotation(
                Quaternion::RotateTowards(a.transform().rotation(), want, a.angularSpeed() * dt));
        }
    }
}

}  // namespace nav_detail

float NavMeshPath::Length() const {
    float len = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        len += Vector3::Distance(corners[i - 1], corners[i]);
    return len;
}

NavigationWorld::NavigationWorld() : impl_(std::make_unique<nav_detail::WorldImpl>()) {}
NavigationWorld::~NavigationWorld() = default;

NavMeshDataInstance NavigationWorld::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    if (!data) return {};
    auto inst = std::make_unique<nav_detail::Instance>();
    inst->id = impl_->nextInstance++;
    inst->data = std::move(data);
    // A generation that cannot match the data's makes the RefreshInstance call below create the
    // query at once.
    inst->generation = ~0ull;
    NavMeshDataInstance handle{inst->id};
    impl_->instances.push_back(std::move(inst));
    impl_->RefreshInstance(*impl_->instances.back());
    return handle;
}

void NavigationWorld::RemoveNavMeshData(NavMeshDataInstance& handle) {
    nav_detail::Instance* inst = impl_->Find(handle.id);
    // Clearing the handle first makes a second removal through it do nothing.
    handle.id = 0;
    if (!inst) return;
    // Agents leave while the instance is still in the list, because Unplace looks it up by id. The
    // next Update tries to place them on the data that remains.
    for (auto& s : impl_->agents)
        if (s->instance == inst->id) impl_->Unplace(*s);
    std::erase_if(impl_->instances, [inst](auto& p) { return p.get() == inst; });
}

bool NavigationWorld::Contains(const NavMeshDataInstance& handle) const {
    return handle.id && impl_->Find(handle.id);
}

bool NavigationWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0)) return false;
    float d = std::min(maxDistance, 1000.0f);
    nav_detail::Instance* inst = nullptr;
    dtPolyRef ref = 0;
    Vector3 at;
    if (!impl_->Nearest(source, {d, d, d}, areaMask, inst, ref, at)) return false;
    float dist = Vector3::Distance(at, source);
    // The search covers a box, the limit is a radius. With maxDistance 2, a point offset by (1.5,
    // 0, 1.5) lies inside the box but 2.12 m away and is refused.
    if (dist > maxDistance) return false;
    hit.position = at;
    hit.distance = dist;
    hit.hit = true;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(inst->data->impl().mesh->getTileAndPolyByRef(ref, &tile, &poly)))
        hit.mask = nav_detail::AreaFlag(poly->getArea());
    return true;
}

// The target is looked up only in the instance where the start was found, so a path does not cross
// from one set of data to another.
bool NavigationWorld::CalculatePath(Vector3 source, Vector3 target, NavMeshPath& path, int areaMask) {
    path = NavMeshPath{};
    nav_detail::Instance* inst = nullptr;
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!impl_->Nearest(source, {2, 3, 2}, areaMask, inst, startRef, start)) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    dtPolyRef endRef = 0;
    float end[3];
    const float t[3] = {target.x, target.y, target.z};
    if (dtStatusFailed(inst->query->findNearestPoly(t, nav_detail::kTargetExtents, &filter, &endRef, end)) ||
        !endRef)
        return false;
    const float s[3] = {start.x, start.y, start.z};
    dtPolyRef polys[nav_detail::kMaxPath];
    int n = 0;
    inst->query->findPath(startRef, endRef, s, end, &filter, polys, &n, nav_detail::kMaxPath);
    if (n == 0) return false;
    // When the target cannot be reached, Detour returns the way to the polygon nearest to it. A
    // way longer than kMaxPath polygons is cut off and counts as partial too.
    bool complete = polys[n - 1] == endRef;
    float goal[3] = {end[0], end[1], end[2]};
    // The target lies outside the last polygon of a partial path, so the path ends at the closest
    // point on that polygon.
    if (!complete) inst->query->closestPointOnPoly(polys[n - 1], end, goal, nullptr);
    float pts[nav_detail::kMaxCorners * 3];
    int count = 0;
    inst->query->findStraightPath(s, goal, polys, n, pts, nullptr, nullptr, &count, nav_detail::kMaxCorners);
    // The corners include both ends, so an unobstructed path has two.
    for (int i = 0; i < count; ++i)
        path.corners.push_back(nav_detail::FromDt(&pts[i * 3]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

void NavigationWorld::SetWaitForBuilds(bool wait) {
    impl_->waitForBuilds = wait;
}
bool NavigationWorld::waitForBuilds() const {
    return impl_->waitForBuilds;
}
int NavigationWorld::pendingBuilds() const {
    return static_cast<int>(impl_->pending.size());
}

// Swapping at the start of the frame lets code that runs later in it see the new tiles. Update
// polls once more before it moves the agents.
void NavigationWorld::BeginFrame(World&) {
    impl_->PollBuilds(false);
}

void NavigationWorld::Update(World& world) {
    impl_->Update(world.time().deltaTime());
}

NavigationWorld& NavMesh::Current() {
    return World::Current().System<NavigationWorld>();
}

}  // namespace af
