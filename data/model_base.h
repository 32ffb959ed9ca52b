#pragma once
// Base of the data models kept in ModelManager.

namespace af {

class ModelBase {
public:
    virtual ~ModelBase() = default;
    // Called once, when the model is registered.
    virtual void Load() {}
    // Never called by the game; for models that hold resources.
    virtual void UnLoad() {}
};

}  // namespace af
