#pragma once
// Component types a scene file may name, each with the fields a file may set.
//
//   auto& types = world.System<SceneFiles>().components();
//   types.Add<Door>("Door")
//       .Field("openAngle", &Door::openAngle)          // a public member
//       .Field("speed", &Door::SetSpeed)               // or a setter taking the value
//       .Enum("side", &Door::side, {{"Left", Side::Left}, {"Right", Side::Right}})
//       .Field("hinge", &Door::hinge);                 // Transform* / Ref<T> / T*: another object's id
//
// In a file:  {"type": "Door", "openAngle": 90, "side": "Left", "hinge": "Door Hinge"}
//
// Value kinds are those of values.h; a member that points at an object (SceneObject*, Transform*, a
// component pointer, or Ref<> of those) takes the id of an object in the same file and gets that
// object (or its component of the member's type, which it must have); a std::vector of those takes
// a list of ids. A std::shared_ptr<Material> member takes a material (material_field.h); a
// std::shared_ptr<const T> member takes an asset path (a clip name for AudioClip), checked to exist. Every
// behaviour also takes "enabled". Fields are set after every object of the file exists and before any of them
// wakes (Awake sees its fields). A type registered again replaces the earlier entry.
//
// Custom fields read their JSON themselves and return what to do at build time (an empty function
// when they reported an error):
//   types.Add<Mine>("Mine").Custom("shape", [](const Json& j, ReadContext& ctx) -> FieldApply {...});
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/asset_registry.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/scenefile/material_field.h"
#include "platform/scenefile/read_context.h"
#include "platform/scenefile/values.h"

namespace af::scenefile {

// Build-time view of the file being built: the object made for each file index.
class BuildContext {
public:
    BuildContext(World& world, std::vector<SceneObject*> objects)
        : world_(world), objects_(std::move(objects)) {}
    World& world() const { return world_; }
    SceneObject* object(int index) const {
        return index >= 0 && index < static_cast<int>(objects_.size()) ? objects_[index] : nullptr;
    }
    // Runs once every object of the file is awake (e.g. building navigation from the laid-out level).
    void AfterAwake(std::function<void()> fn) { afterAwake_.push_back(std::move(fn)); }
    std::vector<std::function<void()>> TakeAfterAwake() { return std::move(afterAwake_); }

private:
    World& world_;
    std::vector<SceneObject*> objects_;
    std::vector<std::function<void()>> afterAwake_;
};

using FieldApply = std::function<void(Component&, BuildContext&)>;
using FieldParse = std::function<FieldApply(const Json&, ReadContext&)>;
using ComponentAdd = std::function<Component&(SceneObject&)>;

namespace detail {

template <class T>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<T*> {
    using type = T;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};
// Members that name another object of the file.
template <class V>
inline constexpr bool kIsObjectRef =
    !std::is_void_v<typename RefTarget<V>::type> && std::is_base_of_v<Object, typename RefTarget<V>::type>;

template <class V>
struct ObjectRefList : std::false_type {};
template <class V, class A>
struct ObjectRefList<std::vector<V, A>> : std::bool_constant<kIsObjectRef<V>> {};

// Shared read-only assets: a clip by name (the audio system's), anything else by asset path.
template <class V>
struct SharedAsset {
    using type = void;
};
template <class T>
struct SharedAsset<std::shared_ptr<const T>> {
    using type = T;
};

template <class T>
T* ResolveTarget(SceneObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
        return go;
    else if constexpr (std::is_same_v<T, Transform>)
        return &go->transform();
    else
        return go->GetComponent<T>();
}

const char* ComponentTypeName(const std::type_info& t);
void LogMissingComponent(const std::string& file, const std::string& path, const std::string& object,
                         const char* type);

// Reads an object reference: an id string. On success `index` is the file index.
bool ReadObjectRef(const Json& j, ReadContext& ctx, int& index);
// A list of object references.
bool ReadObjectRefs(const Json& j, ReadContext& ctx, std::vector<int>& indices);
// An asset name that `exists` knows (reported when it does not); `what` names the kind in messages.
bool ReadAssetName(const Json& j, ReadContext& ctx, const char* what,
                   bool (*exists)(World&, const std::string&), std::string& name);

template <class T>
bool AssetExists(World& world, const std::string& path) {
    if constexpr (std::is_same_v<T, AudioClip>)
        return world.System<AudioSystem>().HasClip(path);
    else
        return world.System<AssetRegistry>().Contains(path);
}
template <class T>
std::shared_ptr<const T> LoadAsset(World& world, const std::string& path) {
    if constexpr (std::is_same_v<T, AudioClip>)
        return world.System<AudioSystem>().FindClip(path);
    else
        return world.System<AssetRegistry>().Load<T>(path);
}

// Parses a value of type V and hands it to `set` at build time.
template <class V, class Set>
FieldParse ValueParser(Set set) {
    return [set](const Json& j, ReadContext& ctx) -> FieldApply {
        if constexpr (kIsObjectRef<V>) {
            using T = typename RefTarget<V>::type;
            int index = -1;
            if (!ReadObjectRef(j, ctx, index)) return {};
            std::string path = ctx.path(), file = ctx.file();
            return [set, index, path, file](Component& c, BuildContext& b) {
                SceneObject* go = b.object(index);
                T* target = ResolveTarget<T>(go);
                if (!target && go) LogMissingComponent(file, path, go->name(), ComponentTypeName(typeid(T)));
                set(c, V(target));
            };
        } else if constexpr (ObjectRefList<V>::value) {
            using T = typename RefTarget<typename V::value_type>::type;
            std::vector<int> indices;
            if (!ReadObjectRefs(j, ctx, indices)) return {};
            return [set, indices](Component& c, BuildContext& b) {
                V list;
                for (int index : indices)
                    list.emplace_back(ResolveTarget<T>(b.object(index)));
                set(c, list);
            };
        } else if constexpr (std::is_same_v<V, std::shared_ptr<Material>>) {
            MaterialMaker make = ReadMaterial(j, ctx);
            if (!make) return {};
            return [set, make](Component& c, BuildContext&) { set(c, make()); };
        } else if constexpr (!std::is_void_v<typename SharedAsset<V>::type>) {
            using T = typename SharedAsset<V>::type;
            std::string name;
            if (!ReadAssetName(j, ctx, std::is_same_v<T, AudioClip> ? "clip" : "asset", &AssetExists<T>,
                               name))
                return {};
            return [set, name](Component& c, BuildContext& b) { set(c, LoadAsset<T>(b.world(), name)); };
        } else {
            V value{};
            std::string error;
            bool ok = false;
            if constexpr (std::is_same_v<V, LayerMask>)
                ok = ReadLayerMask(j, value, ctx.layerNames(), error);
            else
                ok = ReadValue(j, value, error);
            if (!ok) {
                ctx.Error(error);
                return {};
            }
            return [set, value](Component& c, BuildContext&) { set(c, value); };
        }
    };
}

template <class E>
FieldParse EnumParser(std::vector<std::pair<std::string, E>> values, std::function<void(Component&, E)> set) {
    return [values = std::move(values), set = std::move(set)](const Json& j, ReadContext& ctx) -> FieldApply {
        std::string name;
        std::string error;
        if (!ReadValue(j, name, error)) {
            ctx.Error(error);
            return {};
        }
        for (auto& [n, v] : values)
            if (n == name) return [set, v = v](Component& c, BuildContext&) { set(c, v); };
        std::string list;
        for (auto& [n, v] : values)
            list += (list.empty() ? "" : ", ") + n;
        ctx.Error("unknown value \"" + name + "\" (one of: " + list + ")");
        return {};
    };
}

}  // namespace detail

class ComponentType {
public:
    ComponentType(std::string name, ComponentAdd add) : name_(std::move(name)), add_(std::move(add)) {}
    const std::string& name() const { return name_; }
    Component& AddTo(SceneObject& go) const { return add_(go); }
    // Null when the type has no field of that name.
    const FieldParse* FindField(std::string_view field) const;
    std::vector<std::string> FieldNames() const;
    void SetField(std::string field, FieldParse parse);

private:
    std::string name_;
    ComponentAdd add_;
    std::vector<std::pair<std::string, FieldParse>> fields_;  // in registration order
};

// The typed face of a registration: K is the component class.
template <class K>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : type_(type) {}

    template <class C, class V>
    ComponentFields& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, K>, "the member belongs to another class");
        type_.SetField(std::move(name), detail::ValueParser<V>([member](Component& c, const V& v) {
                           static_cast<K&>(c).*member = v;
                       }));
        return *this;
    }
    template <class C, class A>
    ComponentFields& Field(std::string name, void (C::*setter)(A)) {
        static_assert(std::is_base_of_v<C, K>, "the setter belongs to another class");
        using V = std::remove_cvref_t<A>;
        type_.SetField(std::move(name), detail::ValueParser<V>([setter](Component& c, const V& v) {
                           (static_cast<K&>(c).*setter)(v);
                       }));
        return *this;
    }
    template <class C, class E>
    ComponentFields& Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_base_of_v<C, K>);
        type_.SetField(std::move(name), detail::EnumParser<E>(std::move(values), [member](Component& c, E v) {
                           static_cast<K&>(c).*member = v;
                       }));
        return *this;
    }
    template <class C, class E>
    ComponentFields& Enum(std::string name, void (C::*setter)(E),
                          std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_base_of_v<C, K>);
        type_.SetField(std::move(name), detail::EnumParser<E>(std::move(values), [setter](Component& c, E v) {
                           (static_cast<K&>(c).*setter)(v);
                       }));
        return *this;
    }
    // Any value kind through a function (for nested settings: "shape.angle" style fields).
    template <class V>
    ComponentFields& Setter(std::string name, std::function<void(K&, const V&)> set) {
        type_.SetField(std::move(name), detail::ValueParser<V>(
                                            [set](Component& c, const V& v) { set(static_cast<K&>(c), v); }));
        return *this;
    }
    ComponentFields& Custom(std::string name, FieldParse parse) {
        type_.SetField(std::move(name), std::move(parse));
        return *this;
    }

private:
    ComponentType& type_;
};

class ComponentRegistry {
public:
    // Registers K under `typeName`; `add` puts one on an object (default: AddComponent<K>()).
    template <class K>
    ComponentFields<K> Add(std::string typeName, ComponentAdd add = {}) {
        static_assert(std::is_base_of_v<Component, K>);
        if (!add) add = [](SceneObject& go) -> Component& { return go.AddComponent<K>(); };
        ComponentType& type = Put(std::move(typeName), std::move(add));
        ComponentFields<K> fields(type);
        if constexpr (std::is_base_of_v<Behaviour, K>) fields.Field("enabled", &Behaviour::SetEnabled);
        return fields;
    }
    // More fields for a registered type (a game module adding to an engine type); null if unknown.
    template <class K>
    std::unique_ptr<ComponentFields<K>> Extend(std::string_view typeName) {
        auto it = types_.find(typeName);
        if (it == types_.end()) return nullptr;
        return std::make_unique<ComponentFields<K>>(*it->second);
    }

    const ComponentType* Find(std::string_view typeName) const;
    std::vector<std::string> Names() const;
    // The registered name closest to a misspelt one ("" when none is close).
    std::string Suggest(std::string_view typeName) const;

private:
    ComponentType& Put(std::string typeName, ComponentAdd add);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

// The closest of `names` to `word` by edit distance, when it is close enough to be a typo.
std::string ClosestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace af::scenefile
