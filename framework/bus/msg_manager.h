#pragma once
// The message bus between views: a static table of callbacks keyed by MsgManagerType. It lives for
// the whole run and survives scene changes.
//
//   // register (a behaviour's member; remove the very same pair when the object is destroyed):
//   MsgManager::Add(MsgManagerType::ShowMoney, MsgManager::Bind(this, &MainPanel::ShowMoney));
//   MsgManager::Add(MsgManagerType::RinsePanelUpSlider, MsgManager::Bind(this, &RinsePanel::UpSlider));
//   // fire:
//   MsgManager::Invoke(MsgManagerType::ShowMoney);
//   MsgManager::Invoke(MsgManagerType::RinsePanelUpSlider, 1.0f);
//   // in OnDestroy:
//   MsgManager::Remove(MsgManagerType::ShowMoney, MsgManager::Bind(this, &MainPanel::ShowMoney));
//
// Payloads travel in a std::any holding exactly the type MsgPayloadType lists for the key (int32_t,
// float, bool, std::string, Vector3, SmeltObjectData, shared_ptr<FindSelectAntCompareClass>). Bind
// adapts a member taking nothing, the box itself (const std::any&), or the payload type (unboxed
// for it; a box of another type is logged and that callback skipped). Invoke logs a payload whose
// type does not match the key's, so a sender that boxes a double where a float belongs is found.
#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "framework/bus/callback.h"
#include "framework/bus/msg_manager_type.h"

namespace af {

using MsgCallback = Callback<const std::any&>;

class MsgManager {
public:
    // Appends `value` to the key's callbacks (a key with none gets a new entry).
    static void Add(MsgManagerType key, const MsgCallback& value);
    // Removes the last occurrence of `value`; drops the key when nothing is left.
    static void Remove(MsgManagerType key, const MsgCallback& value);
    // Drops the key and all its callbacks.
    static void Remove(MsgManagerType key);
    // Drops every key.
    static void Remove();

    // Calls every callback of the key in registration order; nothing when none is registered.
    static void Invoke(MsgManagerType key) { InvokeBoxed(key, std::any{}); }
    static void InvokeBoxed(MsgManagerType key, const std::any& obj);
    template <class T>
    static void Invoke(MsgManagerType key, T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::any>)
            InvokeBoxed(key, value);
        else if constexpr (std::is_convertible_v<const D&, std::string_view> &&
                           !std::is_same_v<D, std::string>)
            InvokeBoxed(key, std::any(std::string(std::string_view(value))));
        else
            InvokeBoxed(key, std::any(std::forward<T>(value)));
    }

    static bool Contains(MsgManagerType key);
    static size_t CountOf(MsgManagerType key);

    // A callback for a member of `target` (see the adapters above).
    template <class C>
    static MsgCallback Bind(C* target, void (C::*member)()) {
        return MsgCallback::Make(target, member, [](C& c, void (C::*m)(), const std::any&) { (c.*m)(); });
    }
    template <class C>
    static MsgCallback Bind(C* target, void (C::*member)(const std::any&)) {
        return MsgCallback::Bind(target, member);
    }
    template <class C, class P>
    requires(!std::is_same_v<std::decay_t<P>, std::any>) static MsgCallback
        Bind(C* target, void (C::*member)(P)) {
        using D = std::decay_t<P>;
        return MsgCallback::Make(target, member, [](C& c, void (C::*m)(P), const std::any& box) {
            if (const D* v = std::any_cast<D>(&box))
                (c.*m)(*v);
            else
                ReportUnboxFailure(typeid(D), box.type());
        });
    }

    // Unboxes `box` as T; logs and returns `fallback` when it holds something else.
    template <class T>
    static T Unbox(const std::any& box, T fallback = T{}) {
        if (const T* v = std::any_cast<T>(&box)) return *v;
        ReportUnboxFailure(typeid(T), box.type());
        return fallback;
    }

    static void ReportUnboxFailure(const std::type_info& wanted, const std::type_info& found);
};

}  // namespace af
