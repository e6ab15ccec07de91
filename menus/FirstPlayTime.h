#pragma once
// The menu scene's start-up chooser: a returning player (a save and a chosen team) opens on the
// home screen with the tab bar and the coins bar, anyone else on the new-career screen. Either
// way the game parameters then listen for the backend's title data. It starts after the player
// record, which has read "PlayerStats.txt" by then.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class PlayerMNG;

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class FirstPlayTime : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<FirstPlayTime>& type);

  platform::Handle<platform::GameObject> panelHome, panelMenu, panelTopMenu, panelStart;
  platform::Handle<platform::GameObject> Managers;
  bool bExistSaveData = false;

  void LoadData();
  void NotFirstPlay();
  void FirstPlay();

 protected:
  void OnWake() override;
  void OnStart() override { LoadData(); }

 private:
  platform::Handle<PlayerMNG> player_;
};
