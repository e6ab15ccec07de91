#include "menus/TopMenuGUI.h"

#include "foundation/PlayerMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"

void TopMenuGUI::LoadData() {
  // A running count-up owns the label until it lands on the balance.
  if (counting_) return;
  if (PlayerMNG* player = PlayerMNG::Instance()) Show(player->getCoins());
}

void TopMenuGUI::EnableCoinsAnimation() {
  PlayerMNG* player = PlayerMNG::Instance();
  if (!player || !IsActiveAndEnabled()) return;
  StopRoutine(countUp_);
  countUp_ = StartRoutine(CoinsCountUp(shownCoins_, player->getCoins()));
}

platform::Routine TopMenuGUI::CoinsCountUp(int from, int to) {
  counting_ = true;
  float elapsed = 0.0f;
  while (elapsed < kCoinsAnimationSeconds) {
    const float t = elapsed / kCoinsAnimationSeconds;
    Show(from + platform::math::RoundHalfEvenToInt(static_cast<float>(to - from) * t));
    co_await platform::NextFrame{};
    elapsed += platform::Time::Delta();
  }
  Show(to);
  counting_ = false;
}

void TopMenuGUI::Show(int coins) {
  shownCoins_ = coins;
  if (Label_Coins) Label_Coins->Text(platform::text::FormatInt(coins));
}

void TopMenuGUI::Describe(platform::ComponentType<TopMenuGUI>& type) {
  type.Field("Label_Coins", &TopMenuGUI::Label_Coins)
      .Field("RankingNotification", &TopMenuGUI::RankingNotification);
}
