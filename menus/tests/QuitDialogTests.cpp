/*
 * Drives the quit dialog in the loaded menu scene with back presses and taps on its buttons, and
 * checks the next-match text built by NotificacionesPushLocales, the component that holds the
 * dialog's panel. The back key must open the dialog over the menu alone, No must close it, and Yes
 * must save the reward boxes before the engine is asked to quit. The last test needs no input: it
 * changes the team data and the calendar in memory and compares the whole text.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/tests/MenuWorld.h"
#include "menus/LoadingScreen.h"
#include "menus/NotificacionesPushLocales.h"
#include "platform/storage/Localization.h"

namespace {

constexpr const char* kDialog = "2UI_Popups/Camera/Anchor/PopUps/PanelSalir";

// Remembers the quit hook, as the sponsors' and the tutorial's listeners do.
class QuitListener : public platform::Component {
 public:
  int quits = 0;

 protected:
  void OnQuit() override { ++quits; }
};

class QuitDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    menu.LoadMenu();
    push = menu.world.Find<NotificacionesPushLocales>("/Managers");
    ASSERT_NE(push, nullptr);
    ASSERT_TRUE(push->PanelSalir);
  }
  bool Open() { return push->PanelSalir->ActiveSelf(); }

  MenuWorld menu;
  NotificacionesPushLocales* push = nullptr;
};

TEST_F(QuitDialog, TheBackKeyOpensItOnlyOverTheMenu) {
  struct Case {
    const char* name;
    bool game3d, loading, opens;
  };
  for (const Case& c : {Case{"menu", false, false, true}, Case{"3D play", true, false, false},
                        Case{"loading", false, true, false}}) {
    SCOPED_TRACE(c.name);
    // An object with this name is all that stands for 3D play here. It has to be gone before the
    // loading case, which would otherwise have two reasons to stay closed.
    platform::GameObject* game =
        c.game3d ? &platform::GameObject::Create(NotificacionesPushLocales::kGameRoot) : nullptr;
    if (c.loading) LoadingScreen::ShowLS(0.0f);
    menu.world.PressBack();
    menu.world.Frame();
    EXPECT_EQ(Open(), c.opens);
    // Runs even when the dialog should not have opened, so a failed round does not leave it open
    // for the next one.
    push->OnButtonQuitNo();
    LoadingScreen::HideLS();
    if (game) menu.world.GetEngine().Destroy(*game);
    menu.world.Frame();
  }
}

TEST_F(QuitDialog, NoClosesItAndYesSavesTheRewardBoxesThenQuits) {
  menu.world.PressBack();
  ASSERT_TRUE(Open());
  menu.world.RunFor(0.5);
  ASSERT_TRUE(menu.world.Tap(std::string(kDialog) + "/Container/Button_No"));
  EXPECT_FALSE(Open());

  auto& listener = platform::GameObject::Create("Listener").AddComponent<QuitListener>();
  // Overwritten before the press, so that the 4 found at the end of a line below can only come
  // from the save made on the way out.
  MenuWorld::Folder().Write(RewardsMNG::kSaveFile, "");
  menu.Rewards().goalCounter = 4;
  menu.world.PressBack();
  menu.world.RunFor(0.5);
  ASSERT_TRUE(menu.world.Tap(std::string(kDialog) + "/Container/Button_Si"));
  EXPECT_TRUE(menu.world.GetEngine().QuitRequested());
  const std::string saved = MenuWorld::Folder().Read(RewardsMNG::kSaveFile).value_or("");
  EXPECT_NE(saved.find(",4\n"), std::string::npos) << saved;
  EXPECT_EQ(listener.quits, 1) << "the quit hook reaches the components that listen";
}

TEST_F(QuitDialog, NextMatchNamesTheSidesShownAndTheStage) {
  Data& data = *push->oInfoData;
  // Two teams play and the third lends its name: ids[0] is shown as ids[2], so a text built from
  // the slot's own name would fail.
  ASSERT_GE(data.dEquipos.size(), 3u);
  const auto ids = data.dEquipos.Keys();
  // The player's slot and the rival's are shown as other teams.
  data.dEquipos.Find(ids[0])->idFicticia = ids[2];
  data.dEquipos.Find(ids[1])->idFicticia = ids[1];
  Calendario& calendario = *push->oCalendario;
  calendario.lEncuentros = {Encuentro(1, ids[0], ids[1], Encuentro::kAmistoso, "1", "")};
  calendario.index = 0;
  calendario.idGrupoActual = "1B";
  const std::string next = platform::Localization::Current().Get("nextmatchM");
  const std::string home = data.dEquipos.Find(ids[2])->name;
  const std::string away = data.dEquipos.Find(ids[1])->name;
  EXPECT_EQ(push->GetProximoPartido(),
            home + " vs " + away + "\n" + next + " - " + data.DescriptionOfStage(""));

  calendario.lEncuentros = {Encuentro(1, ids[0], ids[1], Encuentro::kPartidoUnico, "1", "1B")};
  EXPECT_EQ(push->GetProximoPartido(),
            home + " vs " + away + "\n" + next + " - " + data.DescriptionOfStage("1B"));
  // If both stages read the same, the two comparisons above could not tell which one was used.
  EXPECT_NE(data.DescriptionOfStage("1B"), data.DescriptionOfStage(""));
}

}  // namespace
