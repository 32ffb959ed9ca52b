#pragma once
// A callback that can be removed again by value, for the message bus and the logic centre's answer
// table. Every callback has an identity; two callbacks are equal when their identities are, so
//
//   auto cb = af::Callback<int>::Bind(this, &MainPanel::ShowMoney);
//   table.Add(key, cb); table.Add(key, cb);   // runs twice per firing
//   table.Remove(key, cb);                    // takes away the last occurrence, one is left
//
// Identities:
// - Bind(object, &Class::Method): the object plus the member function. For an af::Object (every
//   behaviour) the object part is its instanceId, never reused, and the call is checked: once the
//   object is destroyed the callback reads as dead and is skipped. Bind again later with the same
//   object and member to get an equal callback for Remove.
// - Function(&freeFunction): the function itself.
// - Token(token, callable): a CallbackToken you keep; use it for lambdas (which have no identity).
//
// Callbacks run on the main thread; nothing here is thread-safe.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/core/object.h"

namespace af {

// An explicit identity for callbacks that are not a member function of a live object.
class CallbackToken {
public:
    CallbackToken();
    uint64_t value() const { return value_; }
    bool operator==(const CallbackToken&) const = default;

private:
    uint64_t value_;
};

struct CallbackIdentity {
    enum class Kind : uint8_t { None, Member, Function, Token };
    Kind kind = Kind::None;
    uint64_t target = 0;                        // instanceId, object address or token value
    const std::type_info* signature = nullptr;  // the member's or function's type
    std::array<unsigned char, 16> bits{};       // the member or function pointer itself

    bool operator==(const CallbackIdentity& o) const {
        if (kind != o.kind || target != o.target || bits != o.bits) return false;
        if (signature == o.signature) return true;
        return signature && o.signature && *signature == *o.signature;
    }
};

template <class... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    Callback() = default;

    // A member function of `target`; `invoke(target, args...)` performs the call (so adapters can
    // unbox payloads). Checked when T is an af::Object.
    template <class T, class M, class Invoke>
    static Callback Make(T* target, M member, Invoke invoke) {
        static_assert(std::is_member_function_pointer_v<M>);
        Callback c;
        c.id_.kind = CallbackIdentity::Kind::Member;
        c.id_.signature = &typeid(M);
        static_assert(sizeof(M) <= sizeof(c.id_.bits), "member pointer too large for an identity");
        std::memcpy(c.id_.bits.data(), &member, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            c.id_.target = target ? target->instanceId() : 0;
            if (target) c.life_ = static_cast<const Object*>(target)->lifeToken();
            c.checked_ = true;
        } else {
            c.id_.target = reinterpret_cast<uintptr_t>(target);
        }
        c.fn_ = [target, member, invoke](Args... args) { invoke(*target, member, args...); };
        return c;
    }

    // A member function with exactly this callback's parameters.
    template <class T, class R>
    static Callback Bind(T* target, R (T::*member)(Args...)) {
        return Make(target, member, [](T& t, R (T::*m)(Args...), Args... args) { (t.*m)(args...); });
    }

    static Callback Function(void (*fn)(Args...)) {
        Callback c;
        c.id_.kind = CallbackIdentity::Kind::Function;
        c.id_.signature = &typeid(fn);
        std::memcpy(c.id_.bits.data(), &fn, sizeof(fn));
        c.fn_ = fn;
        return c;
    }

    template <class F>
    static Callback Token(const CallbackToken& token, F&& fn) {
        Callback c;
        c.id_.kind = CallbackIdentity::Kind::Token;
        c.id_.target = token.value();
        c.fn_ = Fn(std::forward<F>(fn));
        return c;
    }

    // False for an empty callback and for a member of a destroyed object.
    bool alive() const { return fn_ && (!checked_ || !life_.expired()); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    // Calls through; a dead callback does nothing.
    void operator()(Args... args) const {
        if (alive()) fn_(args...);
    }

    const CallbackIdentity& identity() const { return id_; }
    bool operator==(const Callback& o) const { return id_ == o.id_; }

private:
    CallbackIdentity id_;
    Fn fn_;
    std::weak_ptr<const char> life_;
    bool checked_ = false;
};

}  // namespace af
