/*
 * Checks that the match overlay copies the score, the minute and the two display teams from the
 * running match into its labels and flags, and that a press on the extra screen hides its panels.
 * Overlay holds the shared state: its constructor starts a career and sets the match values,
 * MapRival may change the team table, and Build then creates the component and runs the frame that
 * fills it. After that a test changes the match or the table and calls LoadData to see the
 * refresh. One test uses a prefab in place of Build, and two work in a bare world without a
 * career.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Data.h"
#include "match/EkstraGUI.h"
#include "match/PartidoMenuGUI.h"
#include "match/tests/MatchDriver.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {

// A running career with the overlay built beside its managers, started by the
// first frame.
struct Overlay {
  // The career has to exist before the managers and the fixture's team ids can be read. The three
  // match values differ from one another, so a swapped score or a misplaced minute shows up in the
  // label text.
  Overlay() {
    m.NewCareer("ESP");
    data = m.world.Find<Data>("/Managers");
    local = m.calendario->IdEquipoLocal();
    visitante = m.calendario->IdEquipoVisitante();
    m.partido->homeScore = 2;
    m.partido->awayScore = 1;
    m.partido->iMatchMinute = 37;
  }

  // The rival's slot shows another team, so the overlay must go through the
  // mapping.
  void MapRival() {
    // Takes the first team in the table that is on neither side of this fixture. It must run
    // before Build, because the first frame already writes the labels from the mapping.
    const std::string rival = m.calendario->IdEquipoRival();
    for (const auto& [id, team] : data->dEquipos) {
      if (id != local && id != visitante) {
        data->dEquipos.Find(rival)->idFicticia = id;
        return;
      }
    }
  }

  PartidoMenuGUI& Build() {
    platform::GameObject& anchor = m.world.GetEngine().CreateObject("AnchorPartido");
    gui = &anchor.AddComponent<PartidoMenuGUI>();
    const auto label = [&](const char* name) {
      auto& l = anchor.CreateChild(name).AddComponent<platform::UILabel>();
      // A placeholder that differs from anything the tests expect, so a label the overlay never
      // wrote cannot pass.
      l.Text("unset");
      return platform::Handle<platform::UILabel>(l);
    };
    gui->LabelTiempo = label("Label_Tiempo");
    gui->LabelMarcadorLocal = label("Label_Marcador");
    gui->LabelEquipoLocal = label("Label_EquipoLocal");
    gui->LabelEquipoVis = label("Label_EquipoVis");
    gui->SpriteBanderaLocal = anchor.CreateChild("Sprite_BanderaLocal").AddComponent<platform::UISprite>();
    gui->SpriteBanderaVisitante =
        anchor.CreateChild("Sprite_BanderaVisitante").AddComponent<platform::UISprite>();
    // The handles are wired before this frame because the component reads the match when it
    // starts; a later assignment would miss that first fill.
    m.world.Frame();
    return *gui;
  }

  // Two lookups: the slot's own entry gives idFicticia, and that id gives the team on display.
  // Both results are dereferenced, so both ids must be in the table; the missing-team test
  // therefore compares against the entry itself.
  const Equipo& Shown(const std::string& slot) {
    return *data->dEquipos.Find(data->dEquipos.Find(slot)->idFicticia);
  }

  MatchDriver m;
  Data* data = nullptr;
  std::string local, visitante;
  PartidoMenuGUI* gui = nullptr;
};

TEST(PartidoMenuGUI, StartShowsScoreMinuteAndTheDisplayTeamsAndTheDirectorRefreshes) {
  Overlay o;
  o.MapRival();
  PartidoMenuGUI& gui = o.Build();
  ASSERT_TRUE(gui.Managers);
  const Equipo& local = o.Shown(o.local);
  const Equipo& visitante = o.Shown(o.visitante);
  // Guards the test's worth: if both sides showed themselves, an overlay that ignored the mapping
  // would pass too.
  ASSERT_TRUE(local.id != o.local || visitante.id != o.visitante) << "one side is mapped to another team";

  EXPECT_EQ(gui.LabelMarcadorLocal->Text(), "2-1");
  EXPECT_EQ(gui.LabelTiempo->Text(), "37'");
  EXPECT_EQ(gui.SpriteBanderaLocal->SpriteName(), local.id);
  EXPECT_EQ(gui.SpriteBanderaVisitante->SpriteName(), visitante.id);
  EXPECT_EQ(gui.LabelEquipoLocal->Text(), Data::Localize(local.tla));
  EXPECT_EQ(gui.LabelEquipoVis->Text(), Data::Localize(visitante.tla));
  EXPECT_EQ(gui.idEquipoLocal, local.id);
  EXPECT_EQ(gui.idEquipoVisitante, visitante.id);
  EXPECT_EQ(gui.sEquipoLocal, local.tla);
  EXPECT_EQ(gui.sEquipoVisitante, visitante.tla);

  o.m.partido->homeScore = 3;
  o.m.partido->iMatchMinute = 80;
  // Called directly with no frame in between, so the new texts come from LoadData itself. The away
  // score is still 1, hence "3-1".
  gui.LoadData();
  EXPECT_EQ(gui.LabelMarcadorLocal->Text(), "3-1");
  EXPECT_EQ(gui.LabelTiempo->Text(), "80'");
}

TEST(PartidoMenuGUI, AMissingTeamIsLoggedAndFallsBackOrKeepsItsLabels) {
  Overlay o;
  PartidoMenuGUI& gui = o.Build();
  // Copies taken while both teams are in the table; they are what the away side must still show
  // after its entry is gone.
  const std::string nameVis = gui.LabelEquipoVis->Text();
  const std::string flagVis = gui.SpriteBanderaVisitante->SpriteName();

  // Home shows a team that is not in the table: it shows itself. Away is not in
  // the table at all.
  Equipo& own = *o.data->dEquipos.Find(o.local);
  own.idFicticia = "ZZZ";
  ASSERT_TRUE(o.data->dEquipos.Remove(o.visitante));
  o.m.partido->awayScore = 4;
  // Opened after the first fill, so the messages checked below come from this one LoadData.
  platform::testing::LogCapture log;
  gui.LoadData();

  EXPECT_EQ(gui.SpriteBanderaLocal->SpriteName(), own.id);
  EXPECT_EQ(gui.LabelEquipoLocal->Text(), Data::Localize(own.tla));
  EXPECT_TRUE(log.Contains("ZZZ"));
  EXPECT_EQ(gui.LabelEquipoVis->Text(), nameVis);
  EXPECT_EQ(gui.SpriteBanderaVisitante->SpriteName(), flagVis);
  EXPECT_TRUE(log.Contains(o.visitante));
  // Home keeps the 2 from the constructor and away is the 4 set above.
  EXPECT_EQ(gui.LabelMarcadorLocal->Text(), "2-4") << "the score does not depend on the teams";
}

TEST(PartidoMenuGUI, WithoutManagersTheOverlayStaysAsItIs) {
  platform::testing::TestWorld world;
  platform::GameObject& anchor = world.GetEngine().CreateObject("AnchorPartido");
  auto& gui = anchor.AddComponent<PartidoMenuGUI>();
  auto& score = anchor.CreateChild("Label_Marcador").AddComponent<platform::UILabel>();
  score.Text("0-0");
  gui.LabelMarcadorLocal = score;
  platform::testing::LogCapture log;
  // This world has no career, so the component finds no managers either here or in the direct
  // LoadData call. Both must leave the label alone.
  world.Frame();
  gui.LoadData();
  EXPECT_FALSE(gui.Managers);
  EXPECT_EQ(score.Text(), "0-0");
  EXPECT_TRUE(log.Contains("Managers"));
}

TEST(EkstraGUI, HidesThePanelsAndSwapsTheButtons) {
  platform::testing::TestWorld world;
  platform::GameObject& screen = world.GetEngine().CreateObject("PartidoGUI");
  auto& ekstra = screen.AddComponent<EkstraGUI>();
  platform::GameObject& p1 = screen.CreateChild("Panel1");
  platform::GameObject& p2 = screen.CreateChild("Panel2");
  platform::GameObject& p3 = screen.CreateChild("Panel3");
  platform::GameObject& on = screen.CreateChild("ButtonActive");
  platform::GameObject& off = screen.CreateChild("ButtonDeActive");
  // Starts hidden so that the swap can be seen on both buttons.
  on.SetActive(false);
  ekstra.partidoPanel1 = p1;
  ekstra.partidoPanel2 = p2;
  ekstra.partidoPanel3 = p3;
  ekstra.buttonActive = on;
  ekstra.buttonDeActive = off;
  world.Frame();

  ekstra.doEkstraGUI();
  EXPECT_FALSE(p1.ActiveSelf());
  EXPECT_FALSE(p2.ActiveSelf());
  EXPECT_FALSE(p3.ActiveSelf());
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());

  // A second press, and a panel the scene did not set, change nothing more.
  ekstra.partidoPanel3 = nullptr;
  // The press is not a toggle: the panels stay hidden and the buttons do not swap back. The null
  // handle must be skipped without stopping the rest.
  ekstra.doEkstraGUI();
  EXPECT_FALSE(p1.ActiveSelf());
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
}

}  // namespace

namespace {

// The shipped header, as a match play's scene carries it, fills itself from the match once it starts.
TEST(PartidoMenuGUI, TheShippedHeaderShowsTheMatch) {
  Overlay o;
  // Build is not used here, so the handles must come wired from the prefab itself. The career
  // already runs, and the frame below gives the new component its start.
  platform::GameObject* header = platform::Resources::Current().Instantiate("Widgets/MarcadorJugada");
  ASSERT_NE(header, nullptr);
  o.m.world.Frame();
  auto* gui = header->GetComponent<PartidoMenuGUI>();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->LabelMarcadorLocal->Text(), "2-1");
  EXPECT_EQ(gui->LabelTiempo->Text(), "37'");
  EXPECT_EQ(gui->SpriteBanderaLocal->SpriteName(), o.Shown(o.local).id);
  EXPECT_EQ(gui->SpriteBanderaVisitante->SpriteName(), o.Shown(o.visitante).id);
}

}  // namespace
