#pragma once
// The start-up loader on the splash panel of "IntroLoader": makes sure every save file exists,
// adds "NameGen" and then "Menu", holds the splash a moment, fades it and destroys it.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class SplashLoader : public platform::Component {
 public:
  static constexpr const char* introLoaderScene = "IntroLoader";
  static constexpr const char* nameGeneratorScene = "NameGen";
  static constexpr const char* menuScene = "Menu";
  static constexpr float kHoldSeconds = 1.5f;
  static constexpr float kPollSeconds = 2.0f;
  static constexpr float kDestroyAfterFadeSeconds = 3.0f;

  std::vector<std::string> lSaveFiles;
  bool bFadeIn = false;
  bool bLoaded = false;

  void LoadAdsConfig() {}

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  platform::Routine LoadGame();
  platform::Routine loadScene();

  bool lastFileFailed_ = false;
  bool fadeBegun_ = false;
};
