// Scene files can ask for every primitive of the kit by generator name; a misspelt parameter is an
// error naming its place in the file, and a list of the wrong length draws nothing instead of
// building a broken mesh.
#include <gtest/gtest.h>

#include <string>

#include "content/models/model_kit.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scenefile/scene_files.h"

namespace {

using namespace af;

// Feeds scene-file JSON to the kit's mesh generators and looks at the meshes or errors that come
// back. This prefab has one root and nine children, each using a different generator. The first
// test takes it through Check, Add and Build, in that order, and then inspects every child's
// renderer. The second test checks a file with a misspelt parameter, then calls Generate directly
// with lists of unusable length and expects null.
const char* kProps = R"({
  "prefab": "Test/KitProps",
  "objects": [
    {"name": "Props"},
    {"name": "Box", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "rounded_box", "size": [2, 1, 1], "radius": 0.2, "color": "#c69c6d"}}]},
    {"name": "Ball", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "ellipsoid", "radii": [1, 1, 1], "roughness": 0.05, "seed": 3}}]},
    {"name": "Pill", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "capsule", "from": [0, 0, 0], "to": [0, 2, 0], "radius": 0.3}}]},
    {"name": "Pot", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "cylinder", "height": 1, "radius": 0.6, "radiusTop": 0.4, "bevel": 0.05}}]},
    {"name": "Hat", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "cone", "height": 1, "radius": 0.5}}]},
    {"name": "Ring", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "torus", "majorRadius": 1, "minorRadius": 0.2}}]},
    {"name": "Vase", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "lathe", "profile": [[0, 0], [0.5, 0], [0.3, 1], [0, 1]]}}]},
    {"name": "Pipe", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "tube", "points": [[0, 0, 0], [1, 1, 0], [2, 1, 1]], "radii": [0.2, 0.1, 0.1]}}]},
    {"name": "Star", "parent": "Props", "components": [{"type": "MeshRenderer",
      "model": {"generator": "extrusion", "outline": [[0, 1], [0.3, 0.3], [1, 0], [0.3, -0.3], [0, -1],
                                                      [-0.3, -0.3], [-1, 0], [-0.3, 0.3]], "depth": 0.2}}]}
  ]
})";

class SceneGenerators : public ::testing::Test {
protected:
    World world{1};
    // Taken from world, so it has to be declared after it.
    SceneFiles& files = world.System<SceneFiles>();
    void SetUp() override { models::RegisterModelKit(world); }
};

TEST_F(SceneGenerators, EveryPrimitiveBuildsFromAFile) {
    // Joining the errors into one string makes a failure print their text instead of just a count.
    EXPECT_EQ(scenefile::JoinErrors(files.Check(world, "props.json", kProps)), "");
    ASSERT_TRUE(files.Add(world, "props.json", kProps));
    const auto built = files.Build(world, "props.json");
    // Only Props has no parent in the file; the other objects name it as theirs, so Build hands
    // back a single root.
    ASSERT_EQ(built.size(), 1u);
    const Transform& root = built[0]->transform();
    // Must follow kProps: a primitive added there under Props raises this number.
    ASSERT_EQ(root.childCount(), 9);
    for (int i = 0; i < root.childCount(); ++i) {
        const SceneObject& prop = root.GetChild(i)->sceneObject();
        const MeshRenderer* r = prop.GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr) << prop.name();
        EXPECT_TRUE(r->hasContent()) << prop.name();
    }
    // The file's colour reaches the vertices.
    const Color c = root.Find("Box")->sceneObject().GetComponent<MeshRenderer>()->mesh()->colors()[0];
    // The same value as Box's "#c69c6d": red 198, green 156, blue 109. The comparison is exact, so
    // the generator must write the colour to the vertices without tinting or shading it.
    EXPECT_EQ(c, Color::FromRGB24(0xC69C6D));
}

TEST_F(SceneGenerators, MistakesAreReportedOrDrawNothing) {
    // The generator and component names are right and "radious" is the only mistake, so exactly
    // one error is expected.
    const char* typo = R"({"prefab": "Test/Typo", "objects": [{"name": "Box", "components": [
        {"type": "MeshRenderer", "model": {"generator": "rounded_box", "radious": 0.2}}]}]})";
    const auto errors = files.Check(world, "typo.json", typo);
    ASSERT_EQ(errors.size(), 1u);
    // The path is a chain of keys and zero-based indexes: first object, first component, its
    // model. Searching for it as a substring also accepts a path that goes on to the parameter
    // itself.
    EXPECT_NE(errors[0].path.find("/objects/0/components/0/model"), std::string::npos) << errors[0].Text();
    EXPECT_NE(errors[0].message.find("radious"), std::string::npos) << errors[0].Text();

    // Two points and three radii: not a tube anyone meant.
    EXPECT_EQ(files.models().Generate("tube", scenefile::Json::parse(R"({"points": [[0,0,0],[0,1,0]],
                                                                        "radii": [0.1, 0.2, 0.3]})")),
              nullptr);
    // A single profile point gives no line to turn around the axis, so there is no surface to
    // build.
    EXPECT_EQ(files.models().Generate("lathe", scenefile::Json::parse(R"({"profile": [[0.5, 0]]})")),
              nullptr);
}

}  // namespace
