#pragma once
// Key policy for maps keyed by collider: two absent colliders are equal, one absent is never equal
// to a present one, otherwise equal when both are the same object. Hash: the object's identity.
#include <cstddef>
#include <functional>

namespace burrow {

struct ColliderComparer {
    template <class T>
    bool operator()(const T* a, const T* b) const {
        if (a == nullptr || b == nullptr) return a == b;
        return a == b;
    }
    template <class T>
    size_t operator()(const T* c) const {
        return std::hash<const T*>{}(c);
    }
};

}  // namespace burrow
