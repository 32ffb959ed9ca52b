#pragma once
// Base of each play scene's main script. Its start-up registers the object as the current level with
// SceneLevelManager; a derived script overrides Awake, calls LevelBase::Awake() first and then does
// its own start-up.
#include "platform/core/component.h"

namespace af {

class LevelBase : public Behaviour {
public:
    void Awake() override;
    // Called by SceneLevelManager::CleanSceneData before a scene change. Does nothing here.
    virtual void OnLeave() {}
};

}  // namespace af
