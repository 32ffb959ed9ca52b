// What a bad scene file reports: the file, the JSON path and the problem, for every error at once.
#include <gtest/gtest.h>

#include "platform/assets/asset_registry.h"
#include "platform/assets/sprite.h"
#include "platform/scenefile/scene_files.h"

namespace af::scenefile {
namespace {

// A game behaviour with a list of objects and an asset.
class Tally : public Behaviour {
public:
    // Filled from a JSON list of object names. A name that matches no object is reported at its
    // own index, so a bad second entry gives a path ending in /slots/1.
    std::vector<Ref<Transform>> slots;
    // Filled from one asset name. A name that is not found is reported at the field itself, with
    // no index after /badge.
    std::shared_ptr<const Sprite> badge;
};

// One row of the table: a whole file as text with a planted mistake, and the first error it has to
// produce. Scene rows usually include a "Slot" object even when it plays no part in the mistake,
// because scene "T" would otherwise also lack its needed name.
struct Case {
    const char* what;
    const char* text;
    // Indices count from 0, so /objects/1 is the second object. An empty path stands for the
    // document as a whole, as for broken JSON or a file that is neither scene nor prefab.
    const char* path;     // expected JSON pointer of the (first) error
    // Since this is a prefix, a row can stop before the variable tail of a message, such as the
    // parser's own account of what broke.
    const char* message;  // expected start of its message
};
// By its name: the default byte dump holds addresses that change between builds (and so the ctest names).
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// The scene "T" needs exactly one "Slot" (as a scene script that finds it by name would).
const Case kCases[] = {
    {"unknown component",
     R"({"scene": "T", "objects": [{"name": "Slot"}, {"name": "A", "components": [{"type": "BoxColider"}]}]})",
     "/objects/1/components/0/type", "unknown component \"BoxColider\" (did you mean \"BoxCollider\"?)"},
    {"wrong field type",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "BoxCollider", "size": "big"}]}]})",
     "/objects/0/components/0/size", "expected a list of 3 numbers, found a string"},
    {"unknown field",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "Rigidbody", "mas": 2}]}]})",
     "/objects/0/components/0/mas", "unknown field \"mas\" of Rigidbody (did you mean \"mass\"?)"},
    {"unknown object field", R"({"scene": "T", "objects": [{"name": "Slot", "postion": [0, 0, 0]}]})",
     "/objects/0/postion", "unknown field \"postion\" of an object (did you mean \"position\"?)"},
    {"unknown top field", R"({"scene": "T", "object": []})", "/object", "unknown field \"object\""},
    {"missing parent", R"({"scene": "T", "objects": [{"name": "Slot", "parent": "Shelf"}]})",
     "/objects/0/parent", "no object \"Shelf\" in this file"},
    {"parent cycle",
     R"({"scene": "T", "objects": [{"name": "Slot"}, {"name": "A", "parent": "B"}, {"name": "B", "parent": "A"}]})",
     "/objects/1/parent", "parent cycle: \"A\" -> \"B\" -> \"A\""},
    {"own parent", R"({"scene": "T", "objects": [{"name": "Slot", "parent": "Slot"}]})", "/objects/0/parent",
     "parent cycle: \"Slot\" is its own parent"},
    {"ambiguous parent",
     R"({"scene": "T", "objects": [{"name": "Slot"}, {"name": "S"}, {"name": "S"}, {"name": "C", "parent": "S"}]})",
     "/objects/3/parent", "\"S\" is ambiguous: 2 objects carry that name"},
    {"duplicate needed name", R"({"scene": "T", "objects": [{"name": "Slot"}, {"name": "Slot"}]})",
     "/objects/1/name", "duplicate object \"Slot\" (first at /objects/0); scene \"T\" needs exactly one"},
    {"missing needed name", R"({"scene": "T", "objects": [{"name": "Shelf"}]})", "/objects",
     "no object \"Slot\"; scene \"T\" needs exactly one"},
    {"duplicate id", R"({"scene": "T", "objects": [{"name": "Slot", "id": "x"}, {"name": "B", "id": "x"}]})",
     "/objects/1/id", "duplicate id \"x\" (first at /objects/0)"},
    {"not JSON", R"({"scene": "T", "objects": [}")", "", "not valid JSON"},
    {"neither scene nor prefab", R"({"objects": []})", "", "a file declares exactly one of \"scene\""},
    {"unknown generator",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "MeshRenderer", "model": {"generator": "cube"}}]}]})",
     "/objects/0/components/0/model/generator", "unknown model generator \"cube\""},
    {"unknown model parameter",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "MeshRenderer", "model": {"generator": "box", "sise": [1, 1, 1]}}]}]})",
     "/objects/0/components/0/model/sise", "unknown parameter \"sise\" of model generator \"box\""},
    {"model parameter out of range",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "MeshRenderer", "model": {"generator": "sphere", "segments": 1}}]}]})",
     "/objects/0/components/0/model/segments", "value 1 outside 3 .. 128"},
    {"unknown enum value",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "Light", "lightType": "Area"}]}]})",
     "/objects/0/components/0/lightType", "unknown value \"Area\" (one of: Directional, Point, Spot)"},
    {"unknown layer", R"({"scene": "T", "objects": [{"name": "Slot", "layer": "Floor"}]})",
     "/objects/0/layer", "unknown layer \"Floor\""},
    {"unknown prefab", R"({"scene": "T", "objects": [{"name": "Slot", "prefab": "Ants/Ant Art 999"}]})",
     "/objects/0/prefab", "no prefab \"Ants/Ant Art 999\" in the assets"},
    {"unknown material asset",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "MeshRenderer", "material": "Ants/Ant Tin"}]}]})",
     "/objects/0/components/0/material", "no material \"Ants/Ant Tin\" in the assets"},
    {"unknown clip",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "AudioSource", "clip": "nope"}]}]})",
     "/objects/0/components/0/clip", "no clip \"nope\" in the audio system"},
    {"unknown object in a list",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "Tally", "slots": ["Slot", "Shelf"]}]}]})",
     "/objects/0/components/0/slots/1", "no object \"Shelf\" in this file"},
    {"unknown asset",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "Tally", "badge": "Sprite/None"}]}]})",
     "/objects/0/components/0/badge", "no asset \"Sprite/None\" in the assets"},
    {"slash in a name", R"({"scene": "T", "objects": [{"name": "Slot"}, {"name": "a/b"}]})",
     "/objects/1/name", "\"/\" separates names"},
    {"prefab with two roots", R"({"prefab": "P/Two", "objects": [{"name": "A"}, {"name": "B"}]})",
     "/objects/1", "a prefab has one root object; \"B\" needs a \"parent\""},
    {"fraction for a whole number",
     R"({"scene": "T", "objects": [{"name": "Slot", "components": [{"type": "ParticleSystem", "maxParticles": 2.5}]}]})",
     "/objects/0/components/0/maxParticles", "expected a whole number, found 2.5"},
};

// Holds no state. The test body builds a new World for each row, so name rules and component
// registrations cannot leak from one row into the next.
class SceneFileErrors : public ::testing::TestWithParam<Case> {};

TEST_P(SceneFileErrors, NameTheFileThePathAndTheProblem) {
    const Case& c = GetParam();
    World world;
    // The rows for prefabs, materials and sprites expect lookups that fail "in the assets", so the
    // registry is created before the check runs.
    world.System<AssetRegistry>();
    SceneFiles& files = world.System<SceneFiles>();
    // Source of the two "needed name" rows: with two "Slot" objects the second is reported at
    // /objects/1/name, with none the error sits on /objects. The rule is tied to the scene name
    // "T", so the prefab row is not bound by it.
    files.RequireUniqueNames("T", {"Slot"});
    // Connects the JSON type name and field names to the C++ members. Without this registration
    // the two Tally rows would fail at the component's type and never reach the list entry or the
    // asset name they are about.
    files.components().Add<Tally>("Tally").Field("slots", &Tally::slots).Field("badge", &Tally::badge);
    auto errors = files.Check(world, "Scene_03.json", c.text);
    // Has to stop the test here, because the lines below read errors[0], which is undefined on an
    // empty vector.
    ASSERT_FALSE(errors.empty()) << c.what;
    EXPECT_EQ(errors[0].file, "Scene_03.json");
    EXPECT_EQ(errors[0].path, c.path) << c.what << ": " << errors[0].Text();
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the message begins with the expected text and npos otherwise. Text() is printed on
    // failure to show the whole error.
    EXPECT_EQ(errors[0].message.rfind(c.message, 0), 0u) << c.what << ": " << errors[0].Text();
}

// The lambda turns the row's description into the test name, so two rows must not share a
// description: GoogleTest requires unique names within a suite.
INSTANTIATE_TEST_SUITE_P(Table, SceneFileErrors, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.what;
    // GoogleTest accepts letters, digits and underscores in a parameter name, so "not JSON"
    // becomes "not_JSON". The cast matters because std::isalnum is undefined for a negative char.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// No unique name is required here, so scene "T" may do without a "Slot" and the count holds just
// the planted mistakes.
TEST(SceneFileErrorsAll, OnePassListsEveryErrorAndACleanFileHasNone) {
    World world;
    SceneFiles& files = world.System<SceneFiles>();
    // Four mistakes over two objects: a misspelt component type, a size given as a single number,
    // a parent that does not exist and a scale with two numbers. The check has to carry on past
    // each one, also within the same object.
    auto errors = files.Check(world, "Scene_03.json", R"({"scene": "T", "objects": [
        {"name": "A", "components": [{"type": "BoxColider"}, {"type": "BoxCollider", "size": 3}]},
        {"name": "B", "parent": "Nowhere", "scale": [1, 2]}]})");
    // An assertion, since errors[3] is read next and needs all four entries.
    ASSERT_EQ(errors.size(), 4u);
    // Text() joins file, path and message with ": ". Scale takes either one number or three, so
    // the message names both forms and a list of two fits neither.
    EXPECT_EQ(errors[3].Text(),
              "Scene_03.json: /objects/1/scale: expected a number or a list of 3 numbers, found a list");
    // The counterpart to the failures above: a scale as a single number, a parent given by name
    // and a constraint list of flag names are all accepted, and success is an empty error list.
    EXPECT_TRUE(files
                    .Check(world, "Clean.json", R"({"scene": "T", "objects": [
        {"name": "A", "scale": 2, "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}]},
        {"name": "B", "parent": "A", "components": [{"type": "Rigidbody", "constraints": ["FreezeRotation"]}]}]})")
                    .empty());
}

}  // namespace
}  // namespace af::scenefile
