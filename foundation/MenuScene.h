#pragma once
// Fixed names of the "Menu" scene that several subsystems reach into.

namespace brivantix::MenuScene {

inline constexpr const char* kName = "Menu";
inline constexpr const char* kManagers = "Managers";
inline constexpr const char* kMainRoot = "UI Root";
inline constexpr const char* kPopupRoot = "2UI_Popups";
inline constexpr const char* kMainAnchor = "UI Root/Camera/Anchor";
inline constexpr const char* kPopupAnchor = "2UI_Popups/Camera/Anchor";
inline constexpr const char* kSoundManager = "SoundManager";

// Order of the contributions to the scene: the skeleton first, then the screens, then the
// managers that wire themselves to the screens.
inline constexpr int kSkeletonOrder = 0;
inline constexpr int kScreensOrder = 100;
inline constexpr int kManagersOrder = 200;

}  // namespace brivantix::MenuScene
