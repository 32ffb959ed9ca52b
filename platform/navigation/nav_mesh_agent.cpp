/*
 * Keeps a crowd agent's settings and destination on the component, and reads its progress back
 * from the state the navigation world holds for it. Setters bump version counters, and the world
 * keeps the last versions it saw beside them. OnEnable registers the agent, and calls that steer
 * the crowd directly do so only once it is placed on a mesh. Before that, a destination is merely
 * recorded.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/navigation/internal/world_impl.h"

namespace af {

using nav_detail::AgentState;
using nav_detail::FromDt;

namespace {
nav_detail::WorldImpl* ImplOf(const NavMeshAgent& a) {
    auto* nw = a.world().FindSystem<NavigationWorld>();
    return nw ? &nw->impl() : nullptr;
}

// Resolves the stored instance id afresh on each call. The result is null when the agent is
// unplaced or its instance or crowd cannot be found, so callers need a fallback value.
const dtCrowdAgent* CrowdAgent(const NavMeshAgent& a, const AgentState* s) {
    if (!s || !s->placed()) return nullptr;
    nav_detail::WorldImpl* w = ImplOf(a);
    nav_detail::Instance* inst = w ? w->Find(s->instance) : nullptr;
    return inst && inst->crowd ? inst->crowd->getAgent(s->idx) : nullptr;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    world().System<NavigationWorld>().impl().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (auto* w = ImplOf(*this)) w->Unregister(*this);
}

void NavMeshAgent::SetSpeed(float s) {
    // Negative numbers and NaN both fail the comparison and become 0.
    speed_ = s > 0 ? s : 0;
    ++paramsVersion_;
}
void NavMeshAgent::SetAcceleration(float a) {
    acceleration_ = a > 0 ? a : 0;
    ++paramsVersion_;
}
void NavMeshAgent::SetRadius(float r) {
    radius_ = r > 0.01f ? r : 0.01f;
    ++paramsVersion_;
}
void NavMeshAgent::SetHeight(float h) {
    height_ = h > 0.01f ? h : 0.01f;
    ++paramsVersion_;
}
void NavMeshAgent::SetAreaMask(int mask) {
    areaMask_ = mask;
    ++paramsVersion_;
    // The request version moves as well, so with a destination set pathPending reports true until
    // the world has caught up with the new mask.
    ++requestVersion_;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    hasDestination_ = true;
    ++requestVersion_;
    if (auto* w = ImplOf(*this); w && state_ && state_->placed()) w->Request(*state_);
    return isOnNavMesh();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    ++requestVersion_;
    if (auto* w = ImplOf(*this); w && state_ && state_->placed()) w->Request(*state_);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (isStopped_ == stopped) return;
    isStopped_ = stopped;
    ++paramsVersion_;
    if (auto* w = ImplOf(*this); w && state_ && state_->placed()) w->PushParams(*state_);
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto* w = ImplOf(*this);
    if (!w || !state_) return false;
    hasDestination_ = false;
    ++requestVersion_;
    // The old crowd slot is given up before the search, so a failed Place leaves the agent off its
    // former spot too.
    w->Unplace(*state_);
    if (!w->Place(*state_, position, nav_detail::PlacementExtents(*this))) return false;
    w->Request(*state_);
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    return state_ && state_->placed();
}

bool NavMeshAgent::hasPath() const {
    return state_ && state_->placed() && hasDestination_ && state_->hasPath;
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || !state_) return false;
    // A destination still waiting for a mesh, or not yet handed over, counts as pending.
    if (!state_->placed() || state_->requestSeen != requestVersion_) return true;
    const dtCrowdAgent* ag = CrowdAgent(*this, state_);
    if (!ag || !state_->requested) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!state_ || !state_->placed()) return NavMeshPathStatus::PathInvalid;
    return state_->status;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    // Infinity keeps an arrival test such as remaining <= stopping distance from passing on an old
    // value.
    if (!state_ || pathPending()) return Mathf::Infinity;
    return state_->remaining;
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = CrowdAgent(*this, state_);
    return ag ? FromDt(ag->vel) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = CrowdAgent(*this, state_);
    // Without a crowd slot the base offset is taken off the transform: y 3 with offset 1 gives 2.
    return ag ? FromDt(ag->npos) : transform().position() - Vector3(0, baseOffset_, 0);
}

}  // namespace af
