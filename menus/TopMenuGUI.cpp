/*
 * Copies the career's name, flag and coin balance from the managers into plain fields, then pushes
 * them to the labels and sprites. LoadData refreshes the fields and UpdateWidgets draws them, so a
 * reload redraws the whole bar. The coin label has two writers that bAnimations keeps apart:
 * UpdateWidgets while it is false, OnUpdate while it is true. EnableCoinsAnimation has to run
 * before LoadData, because it counts up from Coins, which LoadData overwrites with the new
 * balance. Managers and widgets are tested before use, so a missing one leaves its part of the bar
 * as it was.
 */
#include "menus/TopMenuGUI.h"

#include <cmath>

#include "career/SuperManager.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "menus/CopasGUI.h"
#include "menus/MenuGUI.h"
#include "menus/NivelGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "season/Calendario.h"

namespace {

template <class T>
T* WidgetAt(platform::GameObject* object) {
  // A null object gives a null widget, so a LevelPart lookup can be passed straight in and callers
  // test one pointer.
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void TopMenuGUI::OnWake() {
  // The first load reads the player record and the snapshot, so it waits for the managers.
  StartOrder(brivantix::ManagerStartOrder::FirstPlayTime);
  // The ranking button opens the league leaderboard of the menu shell, when there is one.
  auto* button = WidgetAt<platform::UIButton>(LevelPart("Button_Ranking"));
  if (auto* shell = GetGameObject().GetComponentInParent<MenuGUI>(true); button && shell) {
    // The action keeps a handle rather than the raw pointer, so a click after the shell is gone
    // does nothing.
    platform::Handle<MenuGUI> menu(shell);
    button->AddAction(*this, [menu] {
      if (MenuGUI* target = menu.Get()) target->OnOnlineRankingClick();
    });
  }
}

// The managers are added to the scene after its interface wakes, so they are looked up here.
void TopMenuGUI::OnStart() {
  superManager_ = SuperManager::Instance();
  playerMNG_ = PlayerMNG::Instance();
  calendario_ = Calendario::Instance();
  LoadData();
}

void TopMenuGUI::LoadData() {
  // LoadData is public and can run before OnStart has filled the handles, so it looks the managers
  // up itself.
  if (!playerMNG_) playerMNG_ = PlayerMNG::Instance();
  if (!superManager_) superManager_ = SuperManager::Instance();
  // Without a snapshot the name and flag keep their last values, and UpdateWidgets still draws
  // those.
  if (const SuperManager* snapshot = superManager_.Get()) {
    PlayerName = snapshot->getName();
    sEquipo = snapshot->getBandera();
  }
  if (const PlayerMNG* player = playerMNG_.Get()) Coins = player->getCoins();
  UpdateWidgets();
}

void TopMenuGUI::UpdateWidgets() {
  if (LabelPlayerName) LabelPlayerName->Text(PlayerName);
  // A running count-up owns the label until it lands on the balance.
  if (!bAnimations) ShowCoins(Coins);
  if (LabelFlag) LabelFlag->SpriteName(sEquipo);
  if (const PlayerMNG* player = playerMNG_.Get()) {
    if (CopaStats) CopaStats->SpriteName(std::string(CopasGUI::GetSpriteCopa(player->getCategoria())));
    if (LabelCategoriaStats) LabelCategoriaStats->Text(player->getCategoriaString());
  }
  UpdateLevel();
  UpdateRankingDot();
}

void TopMenuGUI::UpdateLevel() {
  const PlayerMNG* player = playerMNG_.Get();
  if (!player) return;
  const int level = player->getLevel();
  const int experience = player->getExperience();
  const int needed = player->getMaxExperience();
  if (auto* label = WidgetAt<platform::UILabel>(LevelPart("Sprite_Escudo_Fondo/Label_iLevel")))
    label->Text(platform::text::FormatInt(level));
  if (auto* shield = WidgetAt<platform::UISprite>(LevelPart("Sprite_Escudo_Fondo/Sprite_Escudo")))
    shield->SpriteName(std::string(NivelGUI::GetSpriteEscudo(level)));
  // 150 of 200 points fills 0.75 of the bar; a maximum of zero gives an empty bar instead of a
  // division by zero.
  if (auto* bar = WidgetAt<platform::UISprite>(LevelPart("Progress_Bar_Exp/ExperienciaBar")))
    bar->FillAmount(needed > 0 ? static_cast<float>(experience) / static_cast<float>(needed) : 0.0f);
  if (auto* label = WidgetAt<platform::UILabel>(LevelPart("Progress_Bar_Exp/Label_Exp")))
    label->Text(platform::text::FormatInt(experience) + "/" + platform::text::FormatInt(needed));
}

void TopMenuGUI::UpdateRankingDot() {
  if (!calendario_) calendario_ = Calendario::Instance();
  const Calendario* calendario = calendario_.Get();
  // Only the presence of the key counts, not its value.
  const bool pending = !platform::Preferences::Current().HasKey(kVisitedRanking);
  // The comparison is strict: a total of 4 matchdays keeps the dot hidden, 5 shows it.
  ShowRankingNotification(pending && calendario && calendario->JornadasTotales() > kRankingDotAfterMatchdays);
}

void TopMenuGUI::ShowRankingNotification(bool show) {
  if (platform::GameObject* dot = LevelPart("Button_Ranking/Notification")) dot->SetActive(show);
}

void TopMenuGUI::EnableCoinsAnimation() {
  if (!playerMNG_) playerMNG_ = PlayerMNG::Instance();
  const PlayerMNG* player = playerMNG_.Get();
  if (!player) return;
  // Coins still holds the balance last loaded, while the player record already has the new one. If
  // LoadData ran first both would be equal and nothing would move.
  m_fromValue = static_cast<float>(Coins);
  m_toValue = static_cast<float>(player->getCoins());
  if (m_fromValue == m_toValue) return;
  m_startTime = platform::Time::Elapsed();
  bAnimations = true;
  CoinTween(true);
}

void TopMenuGUI::OnUpdate() {
  if (!bAnimations) return;
  // The fraction of the duration that has passed. From 100 to 250 coins over 0.75 s, 0.375 s gives
  // 0.5 and the label shows 175. A duration of zero fails the test below, so the count ends on its
  // first update.
  const float t = static_cast<float>((platform::Time::Elapsed() - m_startTime) / m_duration);
  if (t < 1.0f) {
    const float shown = m_fromValue + (m_toValue - m_fromValue) * platform::math::Clamp01(t);
    ShowCoins(static_cast<int>(std::trunc(shown)));
    return;
  }
  const PlayerMNG* player = playerMNG_.Get();
  // The end figure is read from the record again, so a balance that changed during the count is
  // shown exactly, without float rounding.
  ShowCoins(player ? player->getCoins() : static_cast<int>(m_toValue));
  CoinTween(false);
  bAnimations = false;
}

void TopMenuGUI::ShowCoins(int coins) {
  if (LabelCoins) LabelCoins->Text(platform::text::FormatInt(coins));
}

void TopMenuGUI::CoinTween(bool enabled) {
  // With no icon or no tween the count still runs; only the icon's movement is lost.
  auto* tween = TweenMoneda ? TweenMoneda->GetComponent<platform::TweenScale>() : nullptr;
  if (!tween) return;
  tween->Enabled(enabled);
  // Stopped, the icon goes back to its own size.
  if (!enabled) TweenMoneda->GetTransform().LocalScale(platform::Vector3::One());
}

platform::GameObject* TopMenuGUI::LevelPart(const char* path) const {
  return ContainerLevel ? ContainerLevel->FindChild(path, true) : nullptr;
}

void TopMenuGUI::Describe(platform::ComponentType<TopMenuGUI>& type) {
  // The duration is among the prefab's fields, so a prefab can replace the default of 0.75 s.
  type.Field("LabelPlayerName", &TopMenuGUI::LabelPlayerName)
      .Field("LabelCoins", &TopMenuGUI::LabelCoins)
      .Field("LabelFlag", &TopMenuGUI::LabelFlag)
      .Field("CopaStats", &TopMenuGUI::CopaStats)
      .Field("LabelCategoriaStats", &TopMenuGUI::LabelCategoriaStats)
      .Field("ContainerLevel", &TopMenuGUI::ContainerLevel)
      .Field("TweenMoneda", &TopMenuGUI::TweenMoneda)
      .Field("m_duration", &TopMenuGUI::m_duration);
}
