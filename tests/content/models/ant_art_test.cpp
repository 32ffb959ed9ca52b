// Every dig site's piece, loaded the way the game loads it, follows the one child layout the shop,
// rinsing, welding and measuring rely on; pieces are the same on every build, differ between sites,
// and grow with their size class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/models/ant_art_layout.h"
#include "content/models/model_kit.h"
#include "data/config_initial_load_data.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace {

using namespace af;
namespace ant_art = af::models::ant_art;

std::vector<std::shared_ptr<ConfigAntHillData>> AllSites() {
    ConfigInitialLoadData tables;
    tables.Init();
    auto all = tables.antHillDataList;
    all.insert(all.end(), tables.t_antHillDataList.begin(), tables.t_antHillDataList.end());
    return all;
}

// The box a self-fitting collider on `t` would take: every renderer below it, hidden or not.
Bounds BoxOf(const Transform& t) {
    bool any = false;
    Bounds b;
    for (MeshRenderer* r : t.sceneObject().GetComponentsInChildren<MeshRenderer>(true)) {
        if (!any) {
            b = r->bounds();
            any = true;
        } else {
            b.Encapsulate(r->bounds().min());
            b.Encapsulate(r->bounds().max());
        }
    }
    return b;
}

class AntArtPieces : public ::testing::Test {
protected:
    World world{1};
    AssetRegistry& assets = world.System<AssetRegistry>();
    void SetUp() override { models::RegisterModelKit(world); }
    SceneObject* Piece(const std::string& name) { return assets.Instantiate("Ants/" + name); }
};

TEST_F(AntArtPieces, EveryDigSiteFollowsTheLayout) {
    const auto sites = AllSites();
    ASSERT_EQ(sites.size(), 14u);
    for (const auto& site : sites) {
        SCOPED_TRACE(site->name);
        SceneObject* piece = Piece(site->name);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->name(), site->name);
        for (const std::string& problem : ant_art::CheckLayout(piece->transform()))
            ADD_FAILURE() << problem;

        // A Bad piece is measured by its body alone: that must not be the whole piece's box.
        const Transform& body = *piece->transform().GetChild(ant_art::kBody);
        const Bounds whole = BoxOf(body),
                     bodyOnly = body.sceneObject().GetComponent<MeshRenderer>()->bounds();
        EXPECT_LT(bodyOnly.size().y, whole.size().y + 1e-4f);
        EXPECT_GT(whole.size().y * whole.size().z, bodyOnly.size().y * bodyOnly.size().z);

        // The stand's socket takes the origin: nothing of the cast hangs below it.
        EXPECT_GT(whole.min().y, -0.05f);
        // The welding gun sparks on the body, not in the air.
        const Transform& welds = *piece->transform().GetChild(ant_art::kWeldPoints);
        for (int n = 0; n < welds.childCount(); ++n) {
            const Vector3 p = welds.GetChild(n)->position();
            EXPECT_GT(p.y, whole.min().y);
            EXPECT_LT(p.y, whole.max().y);
        }
    }
}

TEST_F(AntArtPieces, SameOnEveryBuildDistinctPerSite) {
    World other{99};  // a different world seed must not change a model
    models::RegisterModelKit(other);
    auto vertices = [](SceneObject& piece) {
        return piece.transform()
            .GetChild(ant_art::kBody)
            ->sceneObject()
            .GetComponent<MeshRenderer>()
            ->mesh()
            ->vertices();
    };
    const auto a = vertices(*Piece("Ant Art 005"));
    const auto b = vertices(*other.System<AssetRegistry>().Instantiate("Ants/Ant Art 005"));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_TRUE(a[i] == b[i]) << "vertex " << i;
    // Two sites of the same size and rarity still look different.
    const auto c = vertices(*Piece("Ant Art 004"));
    EXPECT_TRUE(c.size() != a.size() || !(c[c.size() / 2] == a[a.size() / 2]));
}

TEST_F(AntArtPieces, BiggerSizeClassesMakeBiggerRicherCasts) {
    // Average height and vertex count per size class must rise from S to XL.
    double height[5] = {}, verts[5] = {};
    int count[5] = {};
    for (const auto& site : AllSites()) {
        const int s = static_cast<int>(site->antHillSize);
        SceneObject* piece = Piece(site->name);
        const Transform& body = *piece->transform().GetChild(ant_art::kBody);
        height[s] += BoxOf(body).size().y;
        verts[s] += body.sceneObject().GetComponent<MeshRenderer>()->mesh()->vertexCount();
        ++count[s];
    }
    for (int s = 2; s <= 4; ++s) {
        ASSERT_GT(count[s], 0);
        EXPECT_GT(height[s] / count[s], height[s - 1] / count[s - 1]) << "size " << s;
        EXPECT_GT(verts[s] / count[s], verts[s - 1] / count[s - 1]) << "size " << s;
    }
}

TEST_F(AntArtPieces, TheLayoutCheckNamesWhatIsWrong) {
    SceneObject* piece = Piece("Ant Art 009");
    Transform& earth = *piece->transform().GetChild(ant_art::kEarth);
    earth.sceneObject().SetActive(true);
    earth.GetChild(0)->sceneObject().SetTag("Untagged");
    const auto problems = ant_art::CheckLayout(piece->transform());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Earth: must be inactive"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Clump 0: is not tagged AntTu"), std::string::npos) << problems[1];
}

}  // namespace

namespace aftest {

using namespace af;

// Every drawn piece of metal and every heavy stand carries a far-away stand-in that is much lighter
// yet fills the same box, so switching to it on a shelf neither saves nothing nor jumps.
TEST(ModelStandIns, PiecesAndStandsCarryALighterStandInOfTheSameShape) {
    World world{1};
    models::RegisterModelKit(world);
    AssetRegistry& assets = world.System<AssetRegistry>();
    std::vector<std::string> names;
    for (const auto& site : AllSites())
        names.push_back(site->name);
    for (int i = 0; i < 5; ++i)
        names.push_back("Ant Base " + std::to_string(i));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SceneObject* model = assets.Instantiate("Ants/" + name);
        ASSERT_NE(model, nullptr);
        int withStandIn = 0;
        for (MeshFilter* f : model->GetComponentsInChildren<MeshFilter>(true)) {
            const auto m = f->GetComponent<MeshRenderer>()->sharedMaterial();
            const bool metal = m && m->name.rfind("Ant ", 0) == 0;
            if (!metal && name.rfind("Ant Base", 0) != 0) continue;  // earth clumps and scars: hidden
            const Mesh& fine = *f->sharedMesh();
            const Mesh* coarse = f->coarseMesh().get();
            if (!coarse && !metal && fine.vertexCount() < 1000) continue;  // a light stand: one mesh
            ASSERT_NE(coarse, nullptr) << f->sceneObject().name();
            ++withStandIn;
            EXPECT_LE(coarse->vertexCount(), fine.vertexCount() / 2) << f->sceneObject().name();
            EXPECT_GT(coarse->vertexCount(), 0);
            const float reach = fine.bounds.size().magnitude();
            EXPECT_LT((coarse->bounds.center - fine.bounds.center).magnitude(), 0.05f * reach);
            EXPECT_LT((coarse->bounds.size() - fine.bounds.size()).magnitude(), 0.1f * reach);
            EXPECT_GT(f->coarseBelow(), 0.0f);
        }
        const bool stand = name.rfind("Ant Base", 0) == 0;
        if (!stand) {
            EXPECT_GT(withStandIn, 0);
        }
    }
}

}  // namespace aftest
