#pragma once
// Stand-in for the attribution SDK. Its script lives on an object of the start scene (the game finds
// it there and calls InitSDK). The start reports through `onFinished` on a later frame: true when
// the conversion data arrived, false when it failed (sdk::Policy().attribFails).
#include <functional>

#include "platform/core/component.h"

namespace af::sdk {

class AttribKit : public Behaviour {
public:
    static constexpr const char* kSdkName = "AttribKit";
    static constexpr const char* kObjectName = "AttribKitObject";

    void InitSDK(std::function<void(bool ok)> onFinished = {});
    bool started() const { return started_; }
    bool succeeded() const { return succeeded_; }

    void Update() override;

private:
    bool started_ = false;
    bool pending_ = false;
    bool succeeded_ = false;
    std::function<void(bool)> onFinished_;
};

}  // namespace af::sdk
