#pragma once
// The top bar's coins: LoadData shows the balance, EnableCoinsAnimation counts up to it.

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class TopMenuGUI : public CoinsView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<TopMenuGUI>& type);

  static constexpr float kCoinsAnimationSeconds = 0.75f;

  platform::Handle<platform::UILabel> Label_Coins;             // set in the scene
  platform::Handle<platform::GameObject> RankingNotification;  // the dot on the ranking button

  void LoadData() override;
  // From the coins shown to the player's coins over 0.75 s.
  void EnableCoinsAnimation() override;
  int ShownCoins() const { return shownCoins_; }
  void ShowRankingNotification(bool show) {
    if (RankingNotification) RankingNotification->SetActive(show);
  }

 private:
  platform::Routine CoinsCountUp(int from, int to);
  void Show(int coins);
  bool counting_ = false;
  int shownCoins_ = 0;
  platform::RoutineHandle countUp_;
};
