// The engine's component types as scene files name them, with their fields.
#include "platform/assets/asset_registry.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scenefile/field_helpers.h"
#include "platform/scenefile/material_field.h"
#include "platform/scenefile/model_registry.h"
#include "platform/scenefile/scene_files.h"

namespace af::scenefile {
namespace {

// ---- helpers -----------------------------------------------------------------------------------

// A number, or [min, max].
bool ReadRange(const Json& j, ParticleRange& out, std::string& error) {
    float a = 0;
    Vector2 ab;
    // The type is tested first so that text or an object never reaches the float reader. A single
    // number such as 2 becomes ParticleRange(2).
    if (j.is_number() && ReadValue(j, a, error)) {
        out = ParticleRange(a);
        return true;
    }
    // The pair is read through Vector2, with x as the first bound and y as the second: [1, 3]
    // becomes ParticleRange(1, 3). An array that ReadValue can't take as a Vector2 falls through
    // to the message below.
    if (j.is_array() && ReadValue(j, ab, error)) {
        out = ParticleRange(ab.x, ab.y);
        return true;
    }
    error = std::string("expected a number or [min, max], found ") + TypeName(j);
    return false;
}

// A colour, or [colour, colour] to draw between.
bool ReadColorRange(const Json& j, ParticleColorRange& out, std::string& error) {
    // The single colour is tried first, in whatever forms ReadValue accepts for a Color. The pair
    // is considered only when that fails, so the error text left by this attempt may be
    // overwritten further down.
    Color c;
    if (ReadValue(j, c, error)) {
        out = ParticleColorRange(c);
        return true;
    }
    // A colour may itself be written as a list, so the length alone doesn't mark a pair. When the
    // first element is a number the list is taken as a malformed single colour, and gets the
    // general message instead of a complaint about its first element.
    if (j.is_array() && j.size() == 2 && !j[0].is_number()) {
        Color a, b;
        if (ReadValue(j[0], a, error) && ReadValue(j[1], b, error)) {
            out = ParticleColorRange(a, b);
            return true;
        }
        // Returns with the error ReadValue wrote for the element that failed, which says more than
        // the general message. The second colour isn't read if the first one fails.
        return false;
    }
    error = std::string("expected a colour or [colour, colour], found ") + TypeName(j);
    return false;
}

// Builds a field parser from a reader and a setter. Both are plain function pointers, so only
// lambdas without captures can be passed, and callers spell out K and V because neither can be
// deduced from a lambda.
template <class K, class V>
FieldParse With(bool (*read)(const Json&, V&, std::string&), void (*set)(K&, const V&)) {
    return [read, set](const Json& j, ReadContext& ctx) -> FieldApply {
        V v{};
        std::string error;
        // Reading and its error report happen now, while the JSON is at hand. The empty FieldApply
        // returned on failure means there is nothing to set on the component later.
        if (!read(j, v, error)) {
            ctx.Error(error);
            return {};
        }
        // The value is captured by copy because this runs later, after v has gone out of scope.
        // The cast to K is unchecked: the parser must be registered on a component type that
        // really is a K.
        return [set, v](Component& c, BuildContext&) { set(static_cast<K&>(c), v); };
    };
}

// ---- mesh renderer and mesh collider -----------------------------------------------------------

FieldParse ModelField(bool forCollider) {
    // One parser serves both users of a model. The flag is fixed at registration and decides where
    // the finished mesh goes: straight into a MeshCollider, or into the MeshFilter beside a
    // renderer.
    return [forCollider](const Json& j, ReadContext& ctx) -> FieldApply {
        std::optional<ModelRequest> req = ctx.models().Read(j, ctx);
        if (!req) return {};
        // Only the request is kept from parsing. The mesh itself is generated when the apply step
        // runs, because the SceneFiles system is reached through the world being built.
        return [req = *req, forCollider](Component& c, BuildContext& b) {
            std::shared_ptr<Mesh> mesh = b.world().System<SceneFiles>().models().Generate(req);
            if (forCollider) {
                static_cast<MeshCollider&>(c).SetSharedMesh(mesh);
                return;
            }
            // The renderer holds no mesh of its own, so the filter on the same object receives it.
            // One is added if the object has none, which keeps this step independent of how the
            // renderer was created.
            MeshFilter* f = c.GetComponent<MeshFilter>();
            if (!f) f = &c.sceneObject().AddComponent<MeshFilter>();
            f->SetSharedMesh(std::move(mesh));
        };
    };
}

// Takes makers instead of finished materials, so reading a file creates none here; the makers are
// called when the step is applied to a component. No maker may be empty, since each one is called
// without a test. The materials keep the order of the makers.
FieldApply MaterialsApply(std::vector<MaterialMaker> makers) {
    return [makers = std::move(makers)](Component& c, BuildContext&) {
        std::vector<std::shared_ptr<Material>> list;
        for (auto& make : makers)
            list.push_back(make());
        static_cast<Renderer&>(c).SetSharedMaterials(std::move(list));
    };
}

void RegisterRenderers(ComponentRegistry& types) {
    // A mesh renderer brings its mesh filter: the model is what the filter holds. Until the file
    // names a material it draws with a plain lit one that shows the model's vertex colours.
    auto add = [](SceneObject& go) -> Component& {
        // An object that already has a filter keeps it, so the mesh it holds isn't hidden behind a
        // second, empty one.
        if (!go.GetComponent<MeshFilter>()) go.AddComponent<MeshFilter>();
        auto& r = go.AddComponent<MeshRenderer>();
        // A new material is made for each renderer, so a change to one renderer's default doesn't
        // show on the others.
        auto m = std::make_shared<Material>("Default");
        m->vertexColors = true;
        r.SetSharedMaterial(std::move(m));
        return r;
    };
    // The add function replaces plain construction, so the filter and the default material are in
    // place before any field is applied. "material" and "materials" both end in MaterialsApply and
    // set the whole list, so if both are given the one applied later wins.
    types.Add<MeshRenderer>("MeshRenderer", add)
        .Custom("model", ModelField(false))
        .Custom("material",
                [](const Json& j, ReadContext& ctx) -> FieldApply {
                    // A maker that tests false means no material could be read, and the renderer
                    // then keeps the material it has. Otherwise the single maker becomes a list of
                    // one.
                    MaterialMaker make = ReadMaterial(j, ctx);
                    return make ? MaterialsApply({make}) : FieldApply{};
                })
        .Custom("materials",
                [](const Json& j, ReadContext& ctx) -> FieldApply {
                    if (!j.is_array()) {
                        ctx.Error(std::string("expected a list of materials, found ") + TypeName(j));
                        return {};
                    }
                    std::vector<MaterialMaker> makers;
                    bool ok = true;
                    // The loop doesn't stop at a bad entry, so one pass over the file can report
                    // the problems of several materials. The scope ties whatever ReadMaterial
                    // reports to the entry's index.
                    for (size_t i = 0; i < j.size(); ++i) {
                        ReadContext::Scope scope(ctx, i);
                        MaterialMaker make = ReadMaterial(j[i], ctx);
                        ok = ok && make;
                        // An empty maker is stored as well, which is harmless only because ok is
                        // then false and the list is never passed on.
                        makers.push_back(make);
                    }
                    // One bad entry drops the whole list, so the remaining materials can't slide
                    // into the wrong slots. An empty list counts as valid and sets an empty list
                    // of materials.
                    return ok ? MaterialsApply(std::move(makers)) : FieldApply{};
                })
        .Enum("shadowCastingMode", &Renderer::shadowCastingMode,
              {{"Off", ShadowCastingMode::Off},
               {"On", ShadowCastingMode::On},
               {"TwoSided", ShadowCastingMode::TwoSided},
               {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}})
        .Field("receiveShadows", &Renderer::receiveShadows);
}

// ---- physics -----------------------------------------------------------------------------------

const std::vector<std::pair<std::string, RigidbodyConstraints>> kConstraints = {
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

void RegisterPhysics(ComponentRegistry& types) {
    // isTrigger belongs to the base Collider but is registered again for each collider type below.
    // A new collider type has to list it too if scene files are to set it.
    types.Add<BoxCollider>("BoxCollider")
        .Field("isTrigger", &Collider::SetIsTrigger)
        .Field("center", &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::SetSize);
    types.Add<SphereCollider>("SphereCollider")
        .Field("isTrigger", &Collider::SetIsTrigger)
        .Field("center", &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::SetRadius);
    types.Add<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &Collider::SetIsTrigger)
        .Field("center", &CapsuleCollider::SetCenter)
        .Field("radius", &CapsuleCollider::SetRadius)
        .Field("height", &CapsuleCollider::SetHeight)
        .Custom("direction", [](const Json& j, ReadContext& ctx) -> FieldApply {
            // The letter becomes the axis index SetDirection takes, so "Y" gives 1. The match is
            // on the whole string and on case: "y" is reported as an error.
            const std::vector<std::pair<std::string, int>> axes = {{"X", 0}, {"Y", 1}, {"Z", 2}};
            for (auto& [n, v] : axes)
                if (j.is_string() && j.get<std::string>() == n)
                    return [axis = v](Component& c, BuildContext&) {
                        static_cast<CapsuleCollider&>(c).SetDirection(axis);
                    };
            // dump() prints the value as JSON, so text appears in quotes and a number doesn't,
            // which shows the writer when the type was the mistake.
            ctx.Error("expected \"X\", \"Y\" or \"Z\", found " + j.dump());
            return {};
        });
    // The model goes through the same parser as a MeshRenderer's, but with the flag set, so the
    // mesh is given to the collider and no MeshFilter is looked up or added.
    types.Add<MeshCollider>("MeshCollider")
        .Field("isTrigger", &Collider::SetIsTrigger)
        .Field("convex", &MeshCollider::SetConvex)
        .Custom("model", ModelField(true));
    types.Add<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::SetMass)
        .Field("drag", &Rigidbody::SetDrag)
        .Field("angularDrag", &Rigidbody::SetAngularDrag)
        .Field("useGravity", &Rigidbody::SetUseGravity)
        .Field("isKinematic", &Rigidbody::SetIsKinematic)
        .Custom("constraints", [](const Json& j, ReadContext& ctx) -> FieldApply {
            std::vector<std::string> names;
            std::string error;
            // ReadValue's own error is added after the general text, so the message gives both the
            // expected form and the detail.
            if (!ReadValue(j, names, error)) {
                ctx.Error("expected a list of constraint names (\"FreezeRotation\", ...): " + error);
                return {};
            }
            // Starts from None and adds one constraint for each name, so ["FreezePositionX",
            // "FreezeRotationY"] gives both together. An empty list leaves None, which clears the
            // constraints when applied.
            RigidbodyConstraints set = RigidbodyConstraints::None;
            for (size_t i = 0; i < names.size(); ++i) {
                bool found = false;
                for (auto& [n, v] : kConstraints)
                    if (n == names[i]) {
                        set = set | v;
                        found = true;
                    }
                // Each unknown name is reported under its own position in the list: a bad second
                // entry is reported at "1". The loop then goes on to the remaining names.
                if (!found) ctx.ErrorAt(std::to_string(i), "unknown constraint \"" + names[i] + "\"");
            }
            return [set](Component& c, BuildContext&) { static_cast<Rigidbody&>(c).SetConstraints(set); };
        });
}

// ---- camera and light --------------------------------------------------------------------------

void RegisterViews(ComponentRegistry& types) {
    // Entries that name a Set function go through the camera's setter, while clearFlags,
    // backgroundColor and cullingMask are written straight to the member. A member that later
    // needs work done on change has to be switched to a setter here.
    types.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::SetFieldOfView)
        .Field("nearClipPlane", &Camera::SetNearClipPlane)
        .Field("farClipPlane", &Camera::SetFarClipPlane)
        .Field("orthographic", &Camera::SetOrthographic)
        .Field("orthographicSize", &Camera::SetOrthographicSize)
        .Field("depth", &Camera::SetDepth)
        .Enum("clearFlags", &Camera::clearFlags,
              {{"Skybox", CameraClearFlags::Skybox},
               {"SolidColor", CameraClearFlags::SolidColor},
               {"Depth", CameraClearFlags::Depth},
               {"Nothing", CameraClearFlags::Nothing}})
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Setter<Vector4>("rect", [](Camera& c, const Vector4& r) {
            // The four numbers are passed on in file order, so [0.5, 0, 0.5, 1] becomes Rect{0.5,
            // 0, 0.5, 1}. Reordering the members of Rect would silently change what existing files
            // mean.
            c.SetRect(Rect{r.x, r.y, r.z, r.w});
        });
    // The file's name for the kind of light is "lightType" although the member is called type; the
    // other names match their members. Renaming the member doesn't affect files, but renaming the
    // string does.
    types.Add<Light>("Light")
        .Enum(
            "lightType", &Light::type,
            {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Enum("shadows", &Light::shadows,
              {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}})
        .Field("shadowStrength", &Light::shadowStrength);
}

// ---- navigation --------------------------------------------------------------------------------

void RegisterNavigation(ComponentRegistry& types) {
    // The agent and voxel values sit inside the nested buildSettings, which a pointer to a member
    // of NavMeshSurface can't reach, hence the small setter lambdas.
    types.Add<NavMeshSurface>("NavMeshSurface")
        .Enum("collectObjects", &NavMeshSurface::collectObjects,
              {{"All", CollectObjects::All}, {"Children", CollectObjects::Children}})
        .Enum("useGeometry", &NavMeshSurface::useGeometry,
              {{"RenderMeshes", NavMeshCollectGeometry::RenderMeshes},
               {"PhysicsColliders", NavMeshCollectGeometry::PhysicsColliders}})
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("defaultArea", &NavMeshSurface::defaultArea)
        .Field("ignoreNavMeshAgent", &NavMeshSurface::ignoreNavMeshAgent)
        .Setter<float>("agentRadius",
                       [](NavMeshSurface& s, const float& v) { s.buildSettings.agentRadius = v; })
        .Setter<float>("agentHeight",
                       [](NavMeshSurface& s, const float& v) { s.buildSettings.agentHeight = v; })
        .Setter<float>("agentSlope",
                       [](NavMeshSurface& s, const float& v) { s.buildSettings.agentSlope = v; })
        .Setter<float>("agentClimb",
                       [](NavMeshSurface& s, const float& v) { s.buildSettings.agentClimb = v; })
        .Setter<float>("voxelSize",
                       [](NavMeshSurface& s, const float& v) {
                           // The flag is raised together with the value, so a file needs only
                           // "voxelSize" to ask for an override. If the field is left out, neither
                           // is touched.
                           s.buildSettings.overrideVoxelSize = true;
                           s.buildSettings.voxelSize = v;
                       })
        .Setter<int>("tileSize",
                     [](NavMeshSurface& s, const int& v) {
                         // As with voxelSize, giving the size also turns its override on; the file
                         // has no separate switch for it.
                         s.buildSettings.overrideTileSize = true;
                         s.buildSettings.tileSize = v;
                     })
        .Setter<float>("minRegionArea",
                       [](NavMeshSurface& s, const float& v) { s.buildSettings.minRegionArea = v; })
        // Build the surface once the file's level is laid out and awake.
        .Custom("build", [](const Json& j, ReadContext& ctx) -> FieldApply {
            bool build = false;
            std::string error;
            // The flag is read as a strict value before anything is scheduled, so a mistyped one
            // is reported and no build is queued.
            if (!ReadValue(j, build, error)) {
                ctx.Error(error);
                return {};
            }
            return [build](Component& c, BuildContext& b) {
                // "build": false is valid and has the same effect as leaving the field out.
                if (!build) return;
                // The callback runs after this function has returned, and the surface may have
                // been destroyed by then. It therefore holds a Ref, which can be tested, instead
                // of the plain reference c.
                Ref<NavMeshSurface> surface(static_cast<NavMeshSurface&>(c));
                // Building at once would see only the objects made so far, and the surface's own
                // fields may not all be set yet. Queuing the call lets both be complete first.
                b.AfterAwake([surface] {
                    if (surface) surface->BuildNavMesh();
                });
            };
        });
    // The movement and size values go through setters, while updatePosition and updateRotation are
    // plain members written directly.
    types.Add<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::SetSpeed)
        .Field("acceleration", &NavMeshAgent::SetAcceleration)
        .Field("angularSpeed", &NavMeshAgent::SetAngularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::SetStoppingDistance)
        .Field("radius", &NavMeshAgent::SetRadius)
        .Field("height", &NavMeshAgent::SetHeight)
        .Field("baseOffset", &NavMeshAgent::SetBaseOffset)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
    types.Add<NavMeshModifier>("NavMeshModifier")
        .Field("overrideArea", &NavMeshModifier::overrideArea)
        .Field("area", &NavMeshModifier::area)
        .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild)
        .Field("applyToChildren", &NavMeshModifier::applyToChildren);
}

// ---- particles ---------------------------------------------------------------------------------

void RegisterParticles(ComponentRegistry& types) {
    using P = ParticleSystem;
    // The start values accept one value or a pair and so go through With and the range readers
    // above. The nested objects further down have their own parsers, which check all members
    // before anything is applied.
    types.Add<P>("ParticleSystem")
        .Field("duration", &P::duration)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Custom("startLifetime",
                With<P, ParticleRange>(ReadRange, [](P& p, const ParticleRange& v) { p.startLifetime = v; }))
        .Custom("startSpeed",
                With<P, ParticleRange>(ReadRange, [](P& p, const ParticleRange& v) { p.startSpeed = v; }))
        .Custom("startSize",
                With<P, ParticleRange>(ReadRange, [](P& p, const ParticleRange& v) { p.startSize = v; }))
        .Custom("startColor",
                With<P, ParticleColorRange>(ReadColorRange,
                                            [](P& p, const ParticleColorRange& v) { p.startColor = v; }))
        .Field("gravityModifier", &P::gravityModifier)
        .Enum("simulationSpace", &P::simulationSpace,
              {{"Local", ParticleSystemSimulationSpace::Local},
               {"World", ParticleSystemSimulationSpace::World}})
        .Field("useUnscaledTime", &P::useUnscaledTime)
        .Field("maxParticles", &P::maxParticles)
        .Field("useAutoRandomSeed", &P::useAutoRandomSeed)
        .Field("randomSeed", &P::randomSeed)
        .Field("rateOverTime", &P::rateOverTime)
        .Custom(
            "bursts",
            [](const Json& j, ReadContext& ctx) -> FieldApply {
                if (!j.is_array()) {
                    ctx.Error(std::string("expected a list of {\"time\", \"count\"}, found ") + TypeName(j));
                    return {};
                }
                // Sized before reading, so each entry starts as a default ParticleBurst and a
                // member missing from the file keeps its default.
                std::vector<ParticleBurst> bursts(j.size());
                // The results of the Member calls below are ignored. Comparing the error count
                // before and after the loop catches a failure in any entry, whichever helper
                // reported it.
                size_t before = ctx.errorCount();
                for (size_t i = 0; i < j.size(); ++i) {
                    ReadContext::Scope scope(ctx, i);
                    // A malformed entry is skipped but the loop continues: with three bursts and a
                    // bad second one, the third is still checked and its errors reported.
                    if (!CheckMembers(j[i], {"time", "count"}, "a burst {\"time\", \"count\"}", ctx))
                        continue;
                    Member(j[i], "time", bursts[i].time, ctx);
                    Member(j[i], "count", bursts[i].count, ctx);
                }
                // Any error gives up the whole list, so a half-read burst never reaches the
                // component.
                if (ctx.errorCount() != before) return {};
                // The list replaces the component's bursts instead of adding to them, so an empty
                // list in the file removes them all.
                return [bursts](Component& c, BuildContext&) { static_cast<P&>(c).bursts = bursts; };
            })
        .Custom("shape",
                [](const Json& j, ReadContext& ctx) -> FieldApply {
                    if (!CheckMembers(j, {"type", "angle", "radius"},
                                      "a shape {\"type\", \"angle\", \"radius\"}", ctx))
                        return {};
                    // Starts from the defaults of ParticleShape, not from the component's present
                    // shape. {"type": "Cone"} therefore sets the default angle and radius along
                    // with the cone.
                    ParticleShape shape;
                    // Counted after CheckMembers, which has already returned on its own errors, so
                    // the comparison covers just the three reads that follow.
                    size_t before = ctx.errorCount();
                    EnumMember(j, "type", shape.type,
                               {{"Point", ParticleShapeType::Point},
                                {"Cone", ParticleShapeType::Cone},
                                {"Sphere", ParticleShapeType::Sphere},
                                {"Hemisphere", ParticleShapeType::Hemisphere}},
                               ctx);
                    Member(j, "angle", shape.angle, ctx);
                    Member(j, "radius", shape.radius, ctx);
                    // The three members are read regardless of each other's failures, so all their
                    // errors appear at once; a single one is enough to drop the shape.
                    if (ctx.errorCount() != before) return {};
                    return [shape](Component& c, BuildContext&) { static_cast<P&>(c).shape = shape; };
                })
        .Custom("colorOverLifetime",
                [](const Json& j, ReadContext& ctx) -> FieldApply {
                    if (!CheckMembers(j, {"start", "end"}, "{\"start\": colour, \"end\": colour}", ctx))
                        return {};
                    ParticleColorOverLifetime v;
                    // Naming the field is what turns the effect on; there is no "enabled" member
                    // in the file. Even an empty object enables it, with the default start and end
                    // colours.
                    v.enabled = true;
                    size_t before = ctx.errorCount();
                    Member(j, "start", v.start, ctx);
                    Member(j, "end", v.end, ctx);
                    if (ctx.errorCount() != before) return {};
                    return [v](Component& c, BuildContext&) { static_cast<P&>(c).colorOverLifetime = v; };
                })
        .Custom("sizeOverLifetime",
                [](const Json& j, ReadContext& ctx) -> FieldApply {
                    if (!CheckMembers(j, {"start", "end"}, "{\"start\": number, \"end\": number}", ctx))
                        return {};
                    ParticleSizeOverLifetime v;
                    // Enabled by its presence, like colorOverLifetime. If only "end" is given,
                    // start keeps the default of ParticleSizeOverLifetime.
                    v.enabled = true;
                    size_t before = ctx.errorCount();
                    Member(j, "start", v.start, ctx);
                    Member(j, "end", v.end, ctx);
                    // A bad number leaves the component's size setting as it was, including
                    // whether it is enabled.
                    if (ctx.errorCount() != before) return {};
                    return [v](Component& c, BuildContext&) { static_cast<P&>(c).sizeOverLifetime = v; };
                })
        .Field("material", &P::material);
}

// ---- audio -------------------------------------------------------------------------------------

void RegisterAudio(ComponentRegistry& types) {
    // clip, volume and mute go through AudioSource's setters, while loop and playOnAwake are
    // written directly to their members.
    types.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::SetClip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::SetVolume)
        .Field("mute", &AudioSource::SetMute);
}

// ---- animation ---------------------------------------------------------------------------------

void RegisterAnimation(ComponentRegistry& types) {
    // "controller": the asset path of a shared AnimatorController ("Animators/Customer").
    types.Add<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Custom("controller", [](const Json& j, ReadContext& ctx) -> FieldApply {
            std::string path;
            std::string error;
            if (!ReadValue(j, path, error)) {
                ctx.Error(error);
                return {};
            }
            World* world = ctx.world();
            // The context may have no world, and then the path can't be checked here. With a
            // world, a wrong path is reported while the file is read, where the error can still be
            // tied to this field.
            if (world && !world->System<AssetRegistry>().Contains(path)) {
                ctx.Error("no animator controller \"" + path + "\" in the assets");
                return {};
            }
            // Keeps the path and not a controller, so the asset is loaded from the world that is
            // being built, which needn't have been available during reading.
            return [path](Component& c, BuildContext& b) {
                // Load gives a shared pointer to a const controller, while SetController is passed
                // a non-const one, hence the cast. It copies the pointer and not the controller,
                // so a change made through one animator reaches the others that share it.
                auto controller = b.world().System<AssetRegistry>().Load<AnimatorController>(path);
                // If nothing was loaded the animator keeps the controller it has. This also covers
                // paths that went unchecked because there was no world.
                if (controller)
                    static_cast<Animator&>(c).SetController(
                        std::const_pointer_cast<AnimatorController>(controller));
            };
        });
}

}  // namespace

// The one function here that other code can call; the rest is in the unnamed namespace. All groups
// add to the same registry, and a new group must be called from here before scene files can use
// its types.
void RegisterEngineComponents(ComponentRegistry& types) {
    RegisterAnimation(types);
    RegisterRenderers(types);
    RegisterPhysics(types);
    RegisterViews(types);
    RegisterNavigation(types);
    RegisterParticles(types);
    RegisterAudio(types);
}

}  // namespace af::scenefile
