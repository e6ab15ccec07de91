#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "menus/NivelGUI.h"
#include "menus/PostPartidoGUI.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {

constexpr const char* kHolder = "2UI_Popups/Camera/Anchor/NivelUp";
// A power of two, so the stepped clock lands on the waits and the count-up's quarters exactly.
constexpr double kStep = 1.0 / 32.0;
constexpr int kCountUpFrames = 32;

// Level 6 over level 5: salary 7 -> 9, goal bonus 3 -> 4, assist bonus 2 -> 2.
constexpr int kLevel = 6;

class LevelUp : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadMenu();
    player->SetTestingLevel(kLevel);
    nivel = menu.world.Find<NivelGUI>(kHolder);
    ASSERT_NE(nivel, nullptr);
  }

  void Step(int frames = 1) { menu.world.Frames(frames, kStep); }
  // The pointer goes down in the next frame and up in the one after.
  void Tap() {
    platform::Input& input = menu.world.GetInput();
    input.QueueMouseButton(platform::MouseButton::Left, true, {10, 10});
    Step();
    input.QueueMouseButton(platform::MouseButton::Left, false, {10, 10});
  }
  std::string Shown(const std::string& path) {
    return menu.world.ShownText(std::string(kHolder) + "/PanelNivel/" + path);
  }
  bool RowOn(const char* row) {
    platform::GameObject* object = nivel->PanelNivel->FindChild(row, true);
    return object && object->ActiveSelf();
  }
  // Opens the panel and runs up to the frame the salary count-up starts in.
  void OpenToCountUp() {
    nivel->SubirNivel();
    Step(26 + 16);  // 0.8 s lands on the 26th frame, 0.5 s on the 16th after it
    ASSERT_TRUE(RowOn("Sueldo"));
  }

  static constexpr int kNeverEnds = 200;
  // How many frames a routine of the panel runs, with a tap in frame `tapFrame` (0 for none). It
  // starts after a frame of kStep, whose time the seconds wait takes off at once.
  int FramesRun(platform::Routine routine, int tapFrame) {
    Step();
    platform::RoutineHandle handle = nivel->StartRoutine(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < kNeverEnds) {
      if (++frames == tapFrame) {
        Tap();
      } else {
        Step();
      }
    }
    return frames;
  }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  NivelGUI* nivel = nullptr;
};

TEST_F(LevelUp, ShowsTheOldLevelThenTheNewOneAndStartsCountingAfterTheWaits) {
  // The results screen's level widgets, which the stand-in does not build.
  auto* results = menu.world.GetEngine()
                      .Find(brivantix::MenuScene::kMainAnchor)
                      ->GetComponentInChildren<PostPartidoGUI>(true);
  ASSERT_NE(results, nullptr);
  platform::GameObject& shield = results->GetGameObject().CreateChild("Escudo");
  results->iNivel = &results->GetGameObject().CreateChild("Label_iLevel").AddComponent<platform::UILabel>();
  results->Escudo = &shield.AddComponent<platform::UISprite>();
  results->Escudo->SpriteName("Blanco");

  ASSERT_FALSE(nivel->IsOpen());
  nivel->SubirNivel();
  EXPECT_TRUE(nivel->IsOpen());
  EXPECT_EQ(nivel->LabelNivel->Text(), "5");
  EXPECT_TRUE(nivel->fxParticulas->IsPlaying());
  EXPECT_EQ(nivel->EscudoNuevo->GetGameObject().GetTransform().LocalScale().x, 0.0f);

  Step(25);  // 0.78125 s
  EXPECT_EQ(nivel->LabelNivel->Text(), "5");
  EXPECT_EQ(results->iNivel->Text(), "");
  Step();  // 0.8125 s
  EXPECT_EQ(nivel->LabelNivel->Text(), "6");
  EXPECT_EQ(results->iNivel->Text(), "6");
  EXPECT_EQ(results->Escudo->SpriteName(), "Icon_ImageIcon_LevelFrame1");

  Step(15);
  EXPECT_FALSE(RowOn("Sueldo"));
  Step();  // 0.5 s after the new level
  EXPECT_TRUE(RowOn("Sueldo"));
  EXPECT_FALSE(RowOn("BonoGol"));
  EXPECT_EQ(Shown("Sueldo/Label_SueldoInicio"), "7");
  EXPECT_EQ(Shown("Sueldo/Label_SueldoSuma"), "+2");
  // The shields have swapped by the time the count-up runs.
  EXPECT_EQ(nivel->EscudoNuevo->GetGameObject().GetTransform().LocalScale().x, 1.0f);
  EXPECT_EQ(nivel->EscudoAntiguo->FinalAlpha(), 0.0f);
}

TEST_F(LevelUp, CountsEachGroupUpOverOneSecondRoundingHalvesToEven) {
  OpenToCountUp();
  struct Sample {
    const char* label;
    int frame;  // within the group's second
    const char* shown;
  };
  // 7.5 -> 8 and 8.5 -> 8; 3.5 -> 4; the assist bonus stays 2 with "+0".
  const std::vector<std::pair<const char*, std::vector<Sample>>> groups = {
      {"Sueldo",
       {{"Label_SueldoInicio", 0, "7"},
        {"Label_SueldoInicio", 8, "8"},
        {"Label_SueldoInicio", 16, "8"},
        {"Label_SueldoInicio", 24, "8"},
        {"Label_SueldoInicio", 32, "9"}}},
      {"BonoGol",
       {{"Label_BonoGolInicio", 0, "3"},
        {"Label_BonoGolInicio", 8, "3"},
        {"Label_BonoGolInicio", 16, "4"},
        {"Label_BonoGolSuma", 16, "+1"},
        {"Label_BonoGolInicio", 32, "4"}}},
      {"Bono Asistencia",
       {{"Label_AsistenciaInicio", 0, "2"},
        {"Label_AsistenciaSuma", 0, "+0"},
        {"Label_AsistenciaInicio", 16, "2"},
        {"Label_AsistenciaInicio", 32, "2"}}},
  };
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& [row, samples] = groups[g];
    ASSERT_TRUE(RowOn(row)) << row;
    int at = 0;
    for (const Sample& sample : samples) {
      Step(sample.frame - at);
      at = sample.frame;
      EXPECT_EQ(Shown(std::string(row) + "/" + sample.label), sample.shown)
          << row << " frame " << sample.frame;
    }
    if (g + 1 < groups.size()) {
      EXPECT_FALSE(RowOn(groups[g + 1].first)) << "the next group waits a frame";
      Step();
    }
  }
  EXPECT_TRUE(nivel->IsOpen()) << "it waits for a tap";
  Step(60);
  EXPECT_TRUE(nivel->IsOpen());
}

TEST_F(LevelUp, ATapEndsTheCountUpAndTheNextStartsOnTheFollowingFrame) {
  OpenToCountUp();
  Step(4);
  Tap();
  EXPECT_EQ(Shown("Sueldo/Label_SueldoInicio"), "9");
  EXPECT_FALSE(RowOn("BonoGol"));
  Step();
  EXPECT_TRUE(RowOn("BonoGol"));
  EXPECT_EQ(Shown("BonoGol/Label_BonoGolInicio"), "3");
  EXPECT_EQ(Shown("Sueldo/Label_SueldoInicio"), "9");

  // Skipping the last group does not close the panel; the tap after it does.
  Step(2);
  Tap();
  Step(2);
  Tap();
  EXPECT_EQ(Shown("Bono Asistencia/Label_AsistenciaInicio"), "2");
  Step(10);
  ASSERT_TRUE(nivel->IsOpen());
  Tap();
  Step();
  EXPECT_FALSE(nivel->IsOpen());
  for (const char* row : {"Sueldo", "BonoGol", "Bono Asistencia"}) EXPECT_FALSE(RowOn(row)) << row;
}

TEST_F(LevelUp, IgnoresAnotherLevelUpWhileOpenAndRunsAgainOnceClosed) {
  nivel->SubirNivel();
  Step(10);
  player->SetTestingLevel(kLevel + 1);
  nivel->SubirNivel();
  EXPECT_EQ(nivel->LabelNivel->Text(), "5");
  Step(16);
  EXPECT_EQ(nivel->LabelNivel->Text(), "6") << "the first sequence goes on";
  Step(16);
  EXPECT_EQ(Shown("Sueldo/Label_SueldoInicio"), "7");

  // Closed by its button mid-way, the rows go too and the next level-up starts afresh.
  nivel->Salir();
  EXPECT_FALSE(nivel->IsOpen());
  EXPECT_FALSE(RowOn("Sueldo"));
  nivel->SubirNivel();
  EXPECT_EQ(nivel->LabelNivel->Text(), "6");
  Step(26);
  EXPECT_EQ(nivel->LabelNivel->Text(), "7");
  EXPECT_FALSE(RowOn("Sueldo"));
}

TEST_F(LevelUp, TheCloseButtonClosesThePanel) {
  nivel->SubirNivel();
  Step(50);
  ASSERT_TRUE(menu.world.Tap(std::string(kHolder) + "/PanelNivel/" + NivelGUI::kCloseButton));
  EXPECT_FALSE(nivel->IsOpen());
}

TEST_F(LevelUp, TheWaitsEndOnTimeOrAtTheFirstTap) {
  // 0.5 s is 16 frames, the first of them taken off when it starts.
  EXPECT_EQ(FramesRun(nivel->WaitForSecondsOrTap(0.5f), 0), 15);
  EXPECT_EQ(FramesRun(nivel->WaitForSecondsOrTap(0.5f), 3), 3);
  EXPECT_EQ(FramesRun(nivel->WaitForTap(), 7), 7);
  EXPECT_EQ(FramesRun(nivel->WaitForTap(), 0), kNeverEnds) << "no tap, no end";
}

}  // namespace
