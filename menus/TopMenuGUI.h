#pragma once
// The career menu's top bar (main panel 4): the player's name and national flag, the coins, the
// category cup, the level shield with the experience bar, and the dot on the online ranking
// button. LoadData is the reload every change of coins, level or career calls; the coins count
// up (or down) to a new balance over 0.75 s after EnableCoinsAnimation. The bar loads itself once
// the managers have started, so its first frame shows the career's real numbers.

#include <string>

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class Calendario;
class PlayerMNG;
class SuperManager;

class TopMenuGUI : public CoinsView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<TopMenuGUI>& type);

  static constexpr const char* kVisitedRanking = "VISITED_RANKING";
  // The dot shows from this many matchdays played on.
  static constexpr int kRankingDotAfterMatchdays = 4;

  // Set in the scene.
  platform::Handle<platform::UILabel> LabelPlayerName;
  platform::Handle<platform::UILabel> LabelCoins;
  platform::Handle<platform::UISprite> LabelFlag;  // a sprite named by the national-team id
  platform::Handle<platform::UISprite> CopaStats;
  platform::Handle<platform::UILabel> LabelCategoriaStats;
  // Holds "Sprite_Escudo_Fondo/Label_iLevel", "Sprite_Escudo_Fondo/Sprite_Escudo",
  // "Progress_Bar_Exp/ExperienciaBar", "Progress_Bar_Exp/Label_Exp" and "Button_Ranking/Notification".
  platform::Handle<platform::GameObject> ContainerLevel;
  platform::Handle<platform::GameObject> TweenMoneda;  // the coin icon, with a scale tween

  std::string PlayerName;
  std::string sEquipo;
  int Coins = 0;  // the coins last loaded

  // The count-up.
  bool bAnimations = false;
  double m_startTime = 0.0;
  float m_fromValue = 0.0f;
  float m_toValue = 0.0f;
  float m_duration = 0.75f;

  void LoadData() override;
  void EnableCoinsAnimation() override;
  void ShowRankingNotification(bool show);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void UpdateWidgets();
  void UpdateLevel();
  void UpdateRankingDot();
  void ShowCoins(int coins);
  void CoinTween(bool enabled);
  platform::GameObject* LevelPart(const char* path) const;

  platform::Handle<SuperManager> superManager_;
  platform::Handle<PlayerMNG> playerMNG_;
  platform::Handle<Calendario> calendario_;
};
