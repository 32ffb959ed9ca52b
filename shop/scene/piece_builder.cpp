/*
 * Assembles a model and a stand under one scaled group, and later exchanges the stand alone. The
 * order of the children is the contract between the two functions: ReplaceStand finds the model
 * and the stand by their index.
 */
#include "shop/scene/piece_builder.h"

#include "framework/pieces/ant_metals.h"
#include "framework/ui/resources_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

Transform* MakeStandingPiece(World& world, const ShowAntData& piece, const std::string& baseName) {
    SceneObject* model = ResourcesManager::Instantiate(ResourcesType::Ants, piece.antHillData.name);
    if (!model) {
        log::Get("shop")->error("no ant model Ants/{}", piece.antHillData.name);
        return nullptr;
    }
    ApplyMetals(*model, piece.antColor);
    SceneObject& group = world.CreateObject("Ant");
    // The model is attached before the stand, which makes it child 0.
    model->transform().SetParent(&group.transform(), false);
    SceneObject* stand = ResourcesManager::Instantiate(ResourcesType::Ants, baseName);
    if (!stand) {
        log::Get("shop")->error("no stand Ants/{}", baseName);
        // An empty object stands in for a missing stand, so the group still has the two children
        // ReplaceStand needs.
        stand = &world.CreateObject(baseName);
    }
    stand->transform().SetParent(&group.transform(), false);
    // The stand's first child is the socket the model sits on. Placing the model before the group
    // is scaled lets the offset shrink with everything else.
    if (stand->transform().childCount() > 0)
        model->transform().SetPosition(stand->transform().GetChild(0)->position());
    group.transform().SetLocalScale({kStandingPieceScale, kStandingPieceScale, kStandingPieceScale});
    if (piece.antHillData.condition == ConfigAntHillData::Condition::Bad &&
        model->transform().childCount() > 1) {
        Transform* body = model->transform().GetChild(1);
        if (body->childCount() > 0) body->GetChild(0)->sceneObject().SetActive(false);
    }
    return &group.transform();
}

void ReplaceStand(World& world, Transform& piece, const std::string& baseName) {
    if (piece.childCount() < 2) return;
    Transform* model = piece.GetChild(0);
    Transform* old = piece.GetChild(1);
    // The new stand is loaded before the old one is touched, so a missing asset leaves the piece
    // unchanged.
    SceneObject* stand = ResourcesManager::Instantiate(ResourcesType::Ants, baseName);
    if (!stand) {
        log::Get("shop")->error("no stand Ants/{}", baseName);
        return;
    }
    // The old stand leaves the group first, so the new one takes its place as child 1.
    const Vector3 localPos = old->localPosition();
    const Quaternion localRot = old->localRotation();
    old->SetParent(nullptr);
    world.Destroy(old->sceneObject());
    stand->transform().SetParent(&piece, false);
    stand->transform().SetLocalPosition(localPos);
    stand->transform().SetLocalRotation(localRot);
    // The scale is relative to the group, so the new stand still appears at kStandingPieceScale.
    stand->transform().SetLocalScale({1, 1, 1});
    if (stand->transform().childCount() > 0) model->SetPosition(stand->transform().GetChild(0)->position());
}

}  // namespace af
