/*
 * Walks the transform tree of one piece and gathers the departures it finds from the expected
 * layout as lines of text, rather than stopping at the first. CheckLayout visits the earth, the
 * body and the weld points in turn; a local Checker looks up the children and holds the growing
 * list. A missing branch skips only the checks beneath it, so one call reports as much as can be
 * reached. The number of parts found under the body is kept for the scar count that follows.
 */
#include "content/models/ant_art_layout.h"

#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace af::models::ant_art {
namespace {

struct Checker {
    std::vector<std::string> problems;

    void Fail(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }

    // Returns the child even when its name is wrong, so the checks below it still run; null comes
    // back only when index i holds no child. An empty name skips the comparison.
    const Transform* Child(const Transform& t, int i, std::string_view name, const std::string& where) {
        const Transform* c = t.GetChild(i);
        if (!c) {
            Fail(where, "missing child " + std::to_string(i) + " \"" + std::string(name) + "\"");
            return nullptr;
        }
        if (!name.empty() && c->sceneObject().name() != name)
            Fail(where, "child " + std::to_string(i) + " is \"" + c->sceneObject().name() +
                            "\", expected \"" + std::string(name) + "\"");
        return c;
    }

    void Drawn(const Transform& t, const std::string& where, bool metal) {
        const MeshRenderer* r = t.sceneObject().GetComponent<MeshRenderer>();
        if (!r || !r->hasContent()) {
            Fail(where, "has no mesh to draw");
            return;
        }
        if (metal) {
            const auto m = r->sharedMaterial();
            // Searching back from position 0 can only match at the start, so this is a prefix
            // test: "Ant Gold" passes, "Gold Ant " does not.
            if (!m || m->name.rfind("Ant ", 0) != 0) Fail(where, "does not carry an \"Ant \" metal material");
        }
    }
};

}  // namespace

std::vector<std::string> CheckLayout(const Transform& piece) {
    Checker c;
    const std::string root = piece.sceneObject().name();
    if (piece.sceneObject().GetComponent<MeshRenderer>()) c.Fail(root, "the root must not draw anything");
    // A wrong count does not end the check. A piece with two children is reported here and again
    // below for the missing index 2, while a surplus child shows up only here.
    if (piece.childCount() != kRootChildren)
        c.Fail(root, "has " + std::to_string(piece.childCount()) + " children, expected " +
                         std::to_string(kRootChildren));

    if (const Transform* earth = c.Child(piece, kEarth, kEarthName, root)) {
        const std::string where = root + "/" + kEarthName;
        if (earth->sceneObject().activeSelf()) c.Fail(where, "must be inactive as shipped");
        if (earth->childCount() == 0) c.Fail(where, "has no clumps");
        for (int k = 0; k < earth->childCount(); ++k) {
            const Transform& clump = *earth->GetChild(k);
            const std::string cw = where + "/" + clump.sceneObject().name();
            if (!clump.sceneObject().CompareTag(kClumpTag)) c.Fail(cw, "is not tagged AntTu");
            c.Drawn(clump, cw, false);
        }
    }

    // Stays 0 when "Parts" is missing, so four scars are then reported as 4 for 0 parts on top of
    // the missing child.
    int partCount = 0;
    if (const Transform* body = c.Child(piece, kBody, kBodyName, root)) {
        const std::string where = root + "/" + kBodyName;
        c.Drawn(*body, where, true);
        if (const Transform* parts = c.Child(*body, kParts, kPartsName, where)) {
            partCount = parts->childCount();
            if (partCount == 0) c.Fail(where + "/Parts", "has no fragile parts");
            for (int k = 0; k < partCount; ++k) {
                const Transform& part = *parts->GetChild(k);
                const std::string pw = where + "/Parts/" + part.sceneObject().name();
                if (part.sceneObject().GetComponent<MeshRenderer>()) c.Fail(pw, "the pivot must not draw");
                // Part mesh names vary with k, so the name is left unchecked.
                if (const Transform* mesh = c.Child(part, kPartMesh, "", pw)) {
                    if (!(mesh->localPosition() == Vector3::zero()))
                        c.Fail(pw, "its mesh is not at local zero");
                    c.Drawn(*mesh, pw + "/" + mesh->sceneObject().name(), true);
                }
            }
        }
        if (const Transform* broken = c.Child(*body, kBroken, kBrokenName, where)) {
            const std::string bw = where + "/" + kBrokenName;
            if (broken->sceneObject().activeSelf()) c.Fail(bw, "must be inactive as shipped");
            if (broken->childCount() != partCount)
                c.Fail(bw, "has " + std::to_string(broken->childCount()) + " scars for " +
                               std::to_string(partCount) + " parts");
            // Scars are tinted rather than cast in metal, so only the mesh is required of them.
            for (int k = 0; k < broken->childCount(); ++k)
                c.Drawn(*broken->GetChild(k), bw + "/" + broken->GetChild(k)->sceneObject().name(), false);
        }
    }

    if (const Transform* welds = c.Child(piece, kWeldPoints, kWeldPointsName, root)) {
        if (welds->childCount() != kWeldPointCount)
            c.Fail(root + "/" + kWeldPointsName, "has " + std::to_string(welds->childCount()) +
                                                     " points, expected " + std::to_string(kWeldPointCount));
    }
    return c.problems;
}

}  // namespace af::models::ant_art
