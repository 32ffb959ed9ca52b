#pragma once
// Base of everything a scene owns (objects and their components), and the checked handle to it.
//
// Lifetime rule: an object is destroyed at the end of the frame in which Destroy was called (or at
// once when a scene is unloaded). From that moment every Ref to it reads as absent. Code that keeps a
// reference across frames (a routine, a tween, a callback, another behaviour) keeps a Ref, never a raw
// pointer.
#include <cassert>
#include <cstdint>
#include <memory>

namespace af {

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run, never reused.
    uint64_t instanceId() const { return id_; }
    std::weak_ptr<const char> lifeToken() const { return life_; }

protected:
    // Makes every handle read as absent; called just before deletion.
    void ExpireHandles() { life_.reset(); }

private:
    std::shared_ptr<const char> life_;
    uint64_t id_;
};

// A checked handle: reads as null once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    // Handles compare by identity of the target; two absent handles are equal.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace af
