/*
 * Converts between local and world poses by walking the parent chain, and edits the parent and
 * sibling lists. The world setters convert into the parent's space and store only local values, so
 * there is no cached world pose to refresh. A root's siblings are the root list of its scene,
 * which World supplies. SetParent leaves the list moves, the scene change and the activation
 * callbacks to World.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace af {

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
    ++version_;
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    ++version_;
}

Vector3 Transform::lossyScale() const {
    // Multiplies the scales axis by axis and ignores rotations, so under a rotated parent with
    // uneven scale the result is only approximate.
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Translate(Vector3 d, Space space) {
    // The Self offset is rotated but not scaled, so a step of 1 moves one world unit whatever the
    // scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world axes.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // A target at this position gives no direction to look in, so the rotation is kept.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is computed from the parent chain, so it has to be read before the links
    // change.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = sceneObject().activeInHierarchy();
    World& w = world();
    // Detaching finds the old list through parent_, so it must come before the assignment, and
    // attaching after it.
    w.DetachFromParent(*this);
    parent_ = parent;
    w.AttachToParent(*this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent axis of zero
        // cannot be divided by, so the world value is stored as it is.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    ++version_;
    // Updates the scene of the whole subtree before the activation callbacks below can read it.
    w.OnHierarchyChanged(sceneObject());
    // Moving into or out of an inactive parent activates or deactivates like SetActive does.
    w.OnActiveChanged(sceneObject(), wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world().RootsOf(sceneObject());
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world().RootsOf(sceneObject());
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so in a list of four the last place is 3. SetAsLastSibling relies
    // on this when it passes a huge index.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // For "A/B" the first part is "A" and the rest "B"; without a slash, substr takes the
        // whole path. An empty path returns this transform. Only the first child with a matching
        // name is followed, with no return to a later one of the same name.
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->sceneObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->sceneObject().name() == name) return c;
        if (Transform* f = c->FindDeep(name)) return f;
    }
    return nullptr;
}

}  // namespace af
