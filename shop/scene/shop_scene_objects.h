#pragma once
// The names of the shop scene's objects that the scripts look up. The scene (its layout file or
// builder) must provide each one.
#include <string>

namespace af::shop_objects {

inline constexpr const char* kAllAntPositionBase = "All Ant Position Base";  // children = display slots
inline constexpr const char* kShowAntTrans = "ShowAntTrans";
inline constexpr const char* kShowAntCamera = "ShowAntCamera";
inline constexpr const char* kRolePosition = "Role Position";
inline constexpr const char* kMainCameraAntPosition = "MainCameraAntPosition";
inline constexpr const char* kAntCheckOutPosition = "Ant Check Out Position";
inline constexpr const char* kSelectAntBasePosition = "SelectAntBasePosition";
inline constexpr const char* kLookAntArt = "LookAntArt";
inline constexpr const char* kEmojiFailure = "emoji_failure/emoji_1";
inline constexpr const char* kEmojiSuccess = "emoji_success/emoji_1";
inline constexpr const char* kInputPriceObjectPosition = "InputPriceObjectPosition";
// The counter computer's screen card (optional); hidden while the camera shows the display.
inline constexpr const char* kComputerCanvas = "ComputerCanvas";

// "NpcEnxtPosition 1" or "NpcEnxtPosition 2".
inline std::string ExitName(int exit) {
    return "NpcEnxtPosition " + std::to_string(exit);
}

}  // namespace af::shop_objects
