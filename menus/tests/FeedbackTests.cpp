/*
 * Drives the loading overlay, the toast and the floating text in a loaded menu scene, letting
 * simulated time pass to see them appear and go. The overlay is reached through static calls, and
 * a later show or hide replaces its pending timed hide. Toasts arrive as a numeric code, which
 * picks a text and a sound, or as ready text, which is silent. Every case loads the menu first and
 * works with the instances present after that.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tests/MenuWorld.h"
#include "menus/LoadingScreen.h"
#include "menus/NotificationCenter.h"
#include "menus/TextoFlotanteGUI.h"
#include "platform/audio/AudioClips.h"
#include "platform/storage/Localization.h"
#include "platform/ui/UIPanel.h"

namespace {

constexpr const char* kToast = "2UI_Popups/Camera/Anchor/PopUps/Toast";
constexpr const char* kLoadingLabel =
    "2UI_Popups/Camera/Anchor/PopUps/LoadingScreen/Panel_Loading/Base/Label_Loading";

// Expected texts go through the current localization, so the cases hold for the language in use
// and not for fixed wording.
std::string Text(std::string_view key) { return platform::Localization::Current().Get(key); }

// The overlay's timer: every case starts with the menu loaded and the overlay hidden.
class Overlay : public ::testing::Test {
 protected:
  void SetUp() override { menu.LoadMenu(); }
  void Run(double seconds) { menu.world.RunFor(seconds); }
  MenuWorld menu;
};

// On one clock, the first show would hide at 1.5 s and the second, made at 1.0 s, at 1.0 + 5.0 =
// 6.0 s. The checks fall at 5.8 s, still shown, and 6.2 s, hidden.
TEST_F(Overlay, ALaterTimeoutReplacesTheEarlierOne) {
  LoadingScreen::ShowLS(1.5f);
  EXPECT_TRUE(LoadingScreen::LoadingActive());
  EXPECT_EQ(menu.world.ShownText(kLoadingLabel), Text("Cargando"));
  Run(1.0);
  LoadingScreen::ShowLS(5.0f);
  Run(4.8);
  EXPECT_TRUE(LoadingScreen::LoadingActive()) << "the first timeout no longer counts";
  Run(0.4);
  EXPECT_FALSE(LoadingScreen::LoadingActive());
}

TEST_F(Overlay, HidesItselfWhenTheAnswerNeverComes) {
  LoadingScreen::ShowCustomLS("Cargando_Video", 10.0f);
  EXPECT_EQ(menu.world.ShownText(kLoadingLabel), Text("Cargando_Video"));
  // Makes sure the key has a translation; if a lookup gave back the key itself, the comparison
  // above would pass without one.
  EXPECT_NE(Text("Cargando_Video"), "Cargando_Video");
  Run(9.9);
  EXPECT_TRUE(LoadingScreen::LoadingActive());
  Run(0.2);
  EXPECT_FALSE(LoadingScreen::LoadingActive());
}

// A stale timer must not take away an overlay put up by a newer, untimed operation.
TEST_F(Overlay, AHideOrANewShowCancelsThePendingTimedHide) {
  LoadingScreen::ShowLS(1.5f);
  LoadingScreen::HideLS();
  EXPECT_FALSE(LoadingScreen::LoadingActive());
  // A timeout of 0 sets no timed hide. The 3.0 s run goes past the 1.5 s of the cancelled show,
  // whose timer would have hidden this one.
  LoadingScreen::ShowLS(0.0f);
  Run(3.0);
  EXPECT_TRUE(LoadingScreen::LoadingActive());

  LoadingScreen::ShowLS(1.5f);
  // The same without a hide in between: the untimed show alone must drop the pending timer.
  LoadingScreen::ShowCustomLS("Cargando", 0.0f);
  Run(3.0);
  EXPECT_TRUE(LoadingScreen::LoadingActive());
  LoadingScreen::HideLS();
  EXPECT_FALSE(LoadingScreen::LoadingActive());
}

// Toasts with the alert and cancel clips replaced by steady levels, so the mix tells which played.
class Toast : public ::testing::Test {
 protected:
  // The two levels differ from each other and from silence, so one mixed sample tells which clip
  // is playing.
  static constexpr float kAlert = 0.25f;
  static constexpr float kCancel = 0.5f;

  void SetUp() override {
    // The steady clips are registered before the menu loads, so they are in place when a toast
    // asks for a sound. Their samples are equal throughout, so the moment of listening doesn't
    // matter.
    for (auto [name, level] : {std::pair{"Alerta1", kAlert}, std::pair{"NoEnergy", kCancel}}) {
      platform::AudioClips::Current().Add(
          std::make_shared<const platform::AudioClip>(name, 1, 1000, std::vector<float>(2000, level)));
    }
    menu.LoadMenu();
    toasts = NotificationCenter::Instance();
    ASSERT_NE(toasts, nullptr);
  }
  float Heard() {
    std::array<float, 8> out{};
    // The eight floats hold four stereo frames, hence the size / 2; index 4 is the first value of
    // the third frame.
    menu.world.Audio().Mixer().Render(out.data(), out.size() / 2, 1000);
    return out[4];
  }
  float ToastAlpha() { return menu.world.Find<platform::UIPanel>(kToast)->Alpha(); }
  std::string Shown() { return menu.world.ShownText(std::string(kToast) + "/Label_Toast"); }

  MenuWorld menu;
  NotificationCenter* toasts = nullptr;
};

TEST_F(Toast, ACodeShowsItsTextWithItsSound) {
  struct Case {
    int code;
    const char* key;  // nullptr: an empty toast
    float sound;
  };
  for (const Case& c : {Case{3, "sinenergia", kCancel}, Case{14, "necesitassponsor", kAlert},
                        Case{19, nullptr, 0.0f}, Case{-1, nullptr, 0.0f}}) {
    SCOPED_TRACE(c.code);
    // A clip left over from the previous case would add to the mix: 0.5 from code 3 and 0.25 from
    // code 14 would be heard as 0.75.
    menu.world.Audio().Mixer().StopAll();
    toasts->NewNotification(c.code);
    EXPECT_EQ(Shown(), c.key ? Text(c.key) : "");
    EXPECT_NEAR(Heard(), c.sound, 1e-4f);
  }
}

TEST_F(Toast, ReadyTextIsSilentAndASecondToastPlaysAgain) {
  EXPECT_EQ(ToastAlpha(), 0.0f) << "nothing shows before the first toast";
  toasts->NewNotification("Tip of the day");
  EXPECT_EQ(Shown(), "Tip of the day");
  EXPECT_NEAR(Heard(), 0.0f, 1e-6f);
  EXPECT_EQ(ToastAlpha(), 1.0f);
  menu.world.RunFor(3.5);
  EXPECT_EQ(ToastAlpha(), 0.0f) << "the toast fades out by itself";
  // The first toast has faded out by now, so this one has to bring the alpha back from 0 to 1.
  toasts->NewNotification(2);
  EXPECT_EQ(Shown(), Text("energiacompleta"));
  EXPECT_EQ(ToastAlpha(), 1.0f);
}

TEST(FloatingText, ShowsTheTextAndPlaysInAndOut) {
  MenuWorld menu;
  menu.LoadMenu();
  TextoFlotanteGUI* floating = TextoFlotanteGUI::Instance();
  ASSERT_NE(floating, nullptr);
  floating->TextoFlotante("+3 relations");
  ASSERT_TRUE(floating->PanelFlotante->ActiveSelf());
  EXPECT_EQ(floating->Texto->Text(), "+3 relations");
  auto* panel = floating->PanelFlotante->GetComponent<platform::UIPanel>();
  // Read after the text is shown and before time passes, so the later height is compared with the
  // start of the motion.
  const float startY = floating->PanelFlotante->GetTransform().LocalPosition().y;
  menu.world.RunFor(2.0);
  EXPECT_GT(floating->PanelFlotante->GetTransform().LocalPosition().y, startY);
  EXPECT_EQ(panel->Alpha(), 0.0f);
  floating->TextoFlotante("+1");
  EXPECT_EQ(panel->Alpha(), 1.0f) << "a second text plays from the start";
}

}  // namespace
