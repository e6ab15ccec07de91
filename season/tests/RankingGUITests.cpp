// The standings panel in the real "Menu" scene on a campaign of Spain: the group table and its
// fixtures as the match screen opens it, the friendlies list, the knockout bracket as the rounds
// are reached and played, the tab rules through the campaign, and the guards for an empty calendar
// and a store without its pre-drawn ties.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/MenuScene.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/Ranking.h"
#include "season/RankingGUI.h"
#include "season/RankingPrefabPtosGrupo.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::GameObject;
using ::testing::IsEmpty;

// Tint expected on the name label of the player's own row in the group table.
const platform::Color kNaranja = platform::Color::Rgb(231, 122, 43);

// Counts what a player would see as rows. Children that are inactive are skipped, and so are those
// already marked for destruction but still listed under the parent, which would otherwise inflate
// the count after a redraw.
std::vector<GameObject*> Shown(const platform::Handle<GameObject>& parent) {
  std::vector<GameObject*> shown;
  for (GameObject* child : parent->Children()) {
    if (child->ActiveSelf() && !child->IsBeingDestroyed()) shown.push_back(child);
  }
  return shown;
}

// A missing object or label yields a marker text with the path instead of a null dereference, so a
// failed comparison shows which path was wrong.
std::string Text(const GameObject& root, std::string_view path) {
  GameObject* object = root.FindChild(path, true);
  auto* label = object ? object->GetComponent<platform::UILabel>() : nullptr;
  return label ? label->Text() : "<no label " + std::string(path) + ">";
}

// The marker for a missing sprite also keeps it distinct from a sprite that exists with an empty
// name, which is how a blank bracket tie is recognised.
std::string Sprite(const GameObject& root, std::string_view path) {
  GameObject* object = root.FindChild(path, true);
  auto* sprite = object ? object->GetComponent<platform::UISprite>() : nullptr;
  return sprite ? sprite->SpriteName() : "<no sprite " + std::string(path) + ">";
}

// False covers both an inactive object and one that is not found, so checks that something is
// hidden accept either.
bool ActiveChild(const GameObject& root, std::string_view path) {
  GameObject* object = root.FindChild(path, true);
  return object && object->ActiveSelf();
}

// Builds the text of a played match, such as "2 - 1"; group and friendly lines show "--" until
// then.
std::string Marcador(const Encuentro& e) {
  return std::to_string(e.ScoreLocal()) + " - " + std::to_string(e.ScoreVisit());
}

// Loads the menu scene with a saved player of Spain, hangs the standings widget on its main anchor
// and keeps pointers to the managers the tests compare it with. Tests move the campaign forward,
// tell the widget to redraw through SetToPartido or SetValues, and then read its objects.
class RankingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The player file has to exist before LoadMenu, so that the scene comes up with this player.
    MenuWorld::Folder().Write("/PlayerStats.txt", "100,1,0,120,100,Luis,ESP,100,Normal\n");
    menu.LoadMenu();
    calendario = Calendario::Instance();
    ASSERT_NE(calendario, nullptr);
    ranking = menu.world.Find<Ranking>("/Managers");
    data = menu.world.Find<Data>("/Managers");
    ASSERT_TRUE(ranking && data);
    GameObject* anchor = GameObject::Find(brivantix::MenuScene::kMainAnchor);
    ASSERT_NE(anchor, nullptr);
    root = platform::Resources::Current().Instantiate("Widgets/Ranking", anchor);
    ASSERT_NE(root, nullptr);
    gui = root->GetComponent<RankingGUI>();
    ASSERT_NE(gui, nullptr);
    // One frame passes before a test touches the widget, so its components have had their first
    // update.
    menu.world.Frame();
  }

  // Kept out of SetUp because one guard test needs the calendar while it is still empty.
  void NewCampaign() { calendario->CreateCalendario("ESP"); }
  // Plays the player's matches, winning, until the current fixture satisfies `until`.
  void PlayUntil(const std::function<bool(const Calendario&)>& until) {
    // The leading :: selects the free function; without it the name would resolve to this member.
    // A failed ASSERT returns from this helper alone, so the calling test carries on after the
    // failure is recorded.
    ASSERT_TRUE(::PlayUntil(*calendario, until)) << "not reached";
  }
  // The first character of a group id tells the competition: '6' a continental group, '8' the
  // world-cup group stage, '9' a knockout tie, so "91A" matches '9'. The empty check must come
  // before the index.
  static bool InGrupo(const Calendario& c, char competicion) {
    return !c.IsAmistoso() && !c.IdGrupo().empty() && c.IdGrupo()[0] == competicion;
  }
  std::vector<GameObject*> Rows() { return Shown(gui->ParentPuntuaciones); }
  RankingPrefabPtosGrupo& Marks(GameObject* row) { return *row->GetComponent<RankingPrefabPtosGrupo>(); }
  bool Interactable(const platform::Handle<platform::UIButton>& tab) { return tab->Interactable(); }
  // Gives the team as the screen should show it, which can differ from the one playing. The id
  // must exist in dEquipos, since the lookup is dereferenced unchecked.
  const Equipo& Display(const std::string& id) { return data->EquipoMostrado(*data->dEquipos.Find(id)); }

  // Owns the world in which the objects behind the pointers below live; those are borrowed and
  // must not be deleted here.
  MenuWorld menu;
  Calendario* calendario = nullptr;
  Ranking* ranking = nullptr;
  Data* data = nullptr;
  GameObject* root = nullptr;
  RankingGUI* gui = nullptr;
};

// ---- The group table ----

TEST_F(RankingScreen, AGroupOpensAsTheMatchScreenShowsIt) {
  NewCampaign();
  // Stops at the first group fixture before it is played, which is why all points are 0 and all
  // scores "--" below.
  PlayUntil([](const Calendario& c) { return InGrupo(c, '6'); });
  const std::string grupo = calendario->IdGrupo();
  gui->SetToPartido(grupo);

  EXPECT_TRUE(gui->PanelGrupos->ActiveSelf());
  EXPECT_FALSE(gui->PanelAmistosos->ActiveSelf());
  EXPECT_FALSE(gui->PanelEliminatoria->ActiveSelf());
  // Opened for a match, the widget hides its tab bar and the controls around it.
  for (const char* hidden : {"2TabsFondo", "Tab1_Ranking/3FondoSelect", "Tab1_Ranking/1BotonRanking"}) {
    EXPECT_FALSE(ActiveChild(*root, hidden)) << hidden;
  }
  EXPECT_EQ(gui->LabelCabeceraGrupo->Text(), data->DescriptionOfStage(grupo));

  const std::vector<Puntuacion> table = ranking->ListPuntuaciones(grupo);
  const std::vector<GameObject*> rows = Rows();
  ASSERT_EQ(rows.size(), table.size());
  ASSERT_GE(rows.size(), 4u);
  int mine = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k]->Name());
    // A row is named after the group id followed by the team id, so comparing names in sequence
    // checks the sort order as well.
    EXPECT_EQ(rows[k]->Name(), grupo + table[k].idEquipo) << "table order";
    // Rows go down in steps of 100 from 250: 250, 150, 50, -50 for a group of four.
    EXPECT_FLOAT_EQ(rows[k]->GetTransform().LocalPosition().y, 250.0f - 100.0f * static_cast<float>(k));
    EXPECT_EQ(Text(*rows[k], "Label_PTOS"), "0");
    EXPECT_FALSE(Marks(rows[k]).bHeadGroup) << "no qualifying mark before a match is played";
    EXPECT_FALSE(ActiveChild(*rows[k], RankingPrefabPtosGrupo::kHeadGroup));
    if (Marks(rows[k]).bMyTeam) {
      ++mine;
      EXPECT_EQ(table[k].idEquipo, "ESP");
      EXPECT_EQ(rows[k]->FindChild("Label_EquipoName", true)->GetComponent<platform::UILabel>()->Tint(),
                kNaranja);
    }
  }
  // Without this count the checks inside the branch above could be skipped for every row
  // unnoticed.
  EXPECT_EQ(mine, 1);

  const std::vector<Encuentro> fixtures = ranking->ListEncuentrosGrupo(grupo);
  const std::vector<GameObject*> lines = Shown(gui->ParentPartidos);
  ASSERT_EQ(lines.size(), fixtures.size());
  for (GameObject* line : lines) {
    EXPECT_EQ(Text(*line, "Label_Score"), "--");
    EXPECT_FALSE(ActiveChild(*line, "Label_EquipoLocal")) << "group fixtures show flags only";
    EXPECT_FALSE(ActiveChild(*line, "Label_EquipoVisitante"));
  }
  // Overflow is measured after a frame, once the new labels have been through an update.
  menu.world.Frame();
  EXPECT_THAT(menu.world.OverflowingLabels(*root), IsEmpty());
}

TEST_F(RankingScreen, AfterTheFirstMatchdayTheQualifyingPlacesAreMarked) {
  NewCampaign();
  PlayUntil([](const Calendario& c) { return InGrupo(c, '6'); });
  const std::string grupo = calendario->IdGrupo();
  // The condition ignores the calendar and looks at the leader of the table, so play goes on until
  // the team in first place has a match behind it.
  PlayUntil(
      [&](const Calendario&) { return ranking->ListPuntuaciones(grupo).front().PartidosJugados() > 0; });
  gui->SetToPartido(grupo);
  menu.world.Frame();  // the rows apply their marks every frame too

  const int nToPass = data->dGrupos.Find(grupo)->nToPass;
  const std::vector<Puntuacion> table = ranking->ListPuntuaciones(grupo);
  const std::vector<GameObject*> rows = Rows();
  // Redrawing must replace the rows, not append to them; leftovers from an earlier drawing would
  // make the two sizes differ.
  ASSERT_EQ(rows.size(), table.size()) << "the old rows are gone";
  int marked = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k]->Name());
    // A row is marked when it is within the first nToPass places and its team has played; position
    // alone is not enough.
    const bool head = static_cast<int>(k) < nToPass && table[k].PartidosJugados() > 0;
    EXPECT_EQ(Marks(rows[k]).bHeadGroup, head);
    EXPECT_EQ(ActiveChild(*rows[k], RankingPrefabPtosGrupo::kHeadGroup), head);
    EXPECT_EQ(Text(*rows[k], "Label_PTOS"), std::to_string(table[k].Puntos()));
    marked += head ? 1 : 0;
  }
  EXPECT_EQ(marked, nToPass) << "every team has played once";
  int played = 0;
  for (GameObject* line : Shown(gui->ParentPartidos)) played += Text(*line, "Label_Score") != "--" ? 1 : 0;
  // One matchday pairs all the teams, so a group of four has at least 4 / 2 = 2 lines with a
  // score.
  EXPECT_GE(played, static_cast<int>(table.size()) / 2) << "the first matchday's scores show";
}

TEST_F(RankingScreen, TeamsShowUnderTheirDisplayTeam) {
  NewCampaign();
  PlayUntil([](const Calendario& c) { return InGrupo(c, '6'); });
  const std::string grupo = calendario->IdGrupo();
  const std::string rival = calendario->IdEquipoRival();
  // The display team is set before the panel is drawn, because names and flags are filled in
  // during SetToPartido.
  data->dEquipos.Find(rival)->idFicticia = "BRA";
  gui->SetToPartido(grupo);

  // The row is still found under the rival's real id; the substitution affects the flag and the
  // name, not the object's name.
  GameObject* row = gui->ParentPuntuaciones->FindChild(grupo + rival);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Sprite(*row, "BanderaCrop/Sprite_Flag"), "BRA");
  EXPECT_EQ(Text(*row, "Label_EquipoName"), data->dEquipos.Find("BRA")->name);
  int flags = 0;
  for (GameObject* line : Shown(gui->ParentPartidos)) {
    // The rival can be on either side of a fixture, so both flags are read. Each of its fixtures
    // adds one, which makes the total equal to its number of fixtures as long as no other team in
    // the group shows BRA.
    for (const char* path : {"BanderaLocalCrop/Sprite_FlagLocal", "BanderaVisCrop/Sprite_FlagVisitante"}) {
      flags += Sprite(*line, path) == "BRA" ? 1 : 0;
    }
  }
  EXPECT_EQ(flags, static_cast<int>(ranking->ListEncuentrosEquipo(grupo, rival).size()))
      << "every fixture of the rival shows its display flag";
}

// ---- Friendlies ----

TEST_F(RankingScreen, AnEmptyGroupShowsTheFriendliesWithNamesAndScores) {
  NewCampaign();
  PlayUntil([](const Calendario& c) { return c.IsAmistoso(); });
  // An empty group id is how the caller asks for the friendlies.
  gui->SetToPartido("");
  EXPECT_TRUE(gui->PanelAmistosos->ActiveSelf());
  EXPECT_FALSE(gui->PanelGrupos->ActiveSelf());
  std::vector<Encuentro> amistosos = calendario->ListEncuentrosAmistosos();
  ASSERT_FALSE(amistosos.empty());
  EXPECT_EQ(Text(*Shown(gui->ParentAmistosos).front(), "Label_Score"), "--") << "not played yet";

  // Read now, while the calendar stands at the first friendly; once play moves on, IdEquipoRival
  // refers to another fixture.
  const std::string rival = calendario->IdEquipoRival();
  PlayUntil([](const Calendario& c) { return !c.IsAmistoso(); });
  gui->SetToPartido("");
  amistosos = calendario->ListEncuentrosAmistosos();
  const std::vector<GameObject*> lines = Shown(gui->ParentAmistosos);
  ASSERT_EQ(lines.size(), amistosos.size());
  const Encuentro& first = amistosos.front();
  EXPECT_EQ(lines.front()->Name(), std::to_string(first.iJornada) + first.sEquipoLocal + first.sEquipoVisit);
  EXPECT_EQ(Text(*lines.front(), "Label_Score"), Marcador(first));
  EXPECT_TRUE(ActiveChild(*lines.front(), "Label_EquipoLocal"));
  // Both names are joined because Spain may be local or visitor, and the test needs to find the
  // two teams in whichever order they appear.
  const std::string names =
      Text(*lines.front(), "Label_EquipoLocal") + Text(*lines.front(), "Label_EquipoVisitante");
  EXPECT_NE(names.find(Display("ESP").name), std::string::npos) << names;
  EXPECT_NE(names.find(Display(rival).name), std::string::npos) << names;
  menu.world.Frame();
  EXPECT_THAT(menu.world.OverflowingLabels(*root), IsEmpty());
}

// ---- The bracket ----

TEST_F(RankingScreen, TheBracketRevealsARoundsResultsOnceThePlayersMatchOfItIsPlayed) {
  NewCampaign();
  PlayUntil([](const Calendario& c) { return InGrupo(c, '9'); });
  const std::string octavos = calendario->IdGrupo();
  // The first two characters name the round: "91" for octavos and "92" for cuartos. The letter
  // after them picks the tie.
  ASSERT_EQ(octavos.substr(0, 2), "91");
  gui->SetToPartido(octavos);
  GameObject& rondas = *gui->RondasEliminatoria;
  EXPECT_TRUE(gui->PanelEliminatoria->ActiveSelf());
  EXPECT_TRUE(ActiveChild(rondas, "octavos"));
  for (const char* later : {"cuartos", "semifinales", "final"})
    EXPECT_FALSE(ActiveChild(rondas, later)) << later;
  // A knockout tie is a group with a single fixture of interest, so the front of its list is the
  // player's match.
  const Encuentro mine = ranking->ListEncuentrosGrupo(octavos).front();
  GameObject& tie = *rondas.FindChild("octavos/" + octavos, true);
  EXPECT_EQ(Sprite(tie, "Sprite_Flag01"), Display(mine.sEquipoLocal).id) << "the player's own tie";
  EXPECT_EQ(Sprite(tie, "Sprite_Flag02"), Display(mine.sEquipoVisit).id);
  // Either id may turn out to be the player's own tie; it is unplayed as well, so the same text is
  // expected.
  for (const std::string& id : {std::string("91A"), std::string("91H")}) {
    EXPECT_EQ(Text(*rondas.FindChild("octavos/" + id, true), "Label_Puntuacion"),
              RankingGUI::kEliminatoriaSinJugar)
        << id << ": nothing is revealed before the player's match";
  }

  PlayUntil([](const Calendario& c) { return InGrupo(c, '9') && c.IdGrupo().substr(0, 2) == "92"; });
  const std::string cuartos = calendario->IdGrupo();
  gui->SetToPartido(cuartos);
  EXPECT_TRUE(ActiveChild(rondas, "octavos"));
  EXPECT_TRUE(ActiveChild(rondas, "cuartos"));
  EXPECT_FALSE(ActiveChild(rondas, "semifinales"));
  // Three outcomes are told apart: the player's octavos tie shows the score really played, the
  // other "91" ties show their pre-drawn score, and the "92" ties stay unplayed.
  for (const std::string& id : Data::lGruposEliminatoria) {
    SCOPED_TRACE(id);
    GameObject* object = nullptr;
    for (const char* round : {"octavos", "cuartos"}) {
      // Looks under both open rounds and keeps the first hit. An id belonging to a later round is
      // found in neither and is skipped.
      if (!object) object = rondas.FindChild(std::string(round) + "/" + id, true);
    }
    if (!object) continue;  // a later round
    const std::string score = Text(*object, "Label_Puntuacion");
    if (id == octavos) {
      EXPECT_EQ(score, Marcador(ranking->ListEncuentrosGrupo(id).front())) << "the player's real score";
    } else if (id.substr(0, 2) == "91") {
      EXPECT_EQ(score, Marcador(*ranking->PartidoEliminatorio(id))) << "the pre-drawn score";
    } else {
      EXPECT_EQ(score, RankingGUI::kEliminatoriaSinJugar);
    }
  }
}

// ---- Tabs through the campaign ----

TEST_F(RankingScreen, TabsFollowTheStageOfTheCampaign) {
  NewCampaign();
  // The stages are listed in the order the campaign reaches them, because a single campaign runs
  // through the whole loop and PlayUntil can only move it forward.
  const struct {
    const char* name;
    char competicion;
    bool grupos, eliminatoria;
  } stages[] = {
      {"continental group", '6', false, false},
      {"world-cup group stage", '8', true, false},
      {"knockout round", '9', true, true},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.name);
    PlayUntil([&](const Calendario& c) { return InGrupo(c, stage.competicion); });
    // The widget does not have to notice that the campaign advanced; SetValues makes it recompute
    // its tabs and totals.
    gui->SetValues();
    EXPECT_TRUE(Interactable(gui->BotonAmist));
    EXPECT_TRUE(Interactable(gui->BotonClasi));
    EXPECT_EQ(Interactable(gui->BotonGrupo), stage.grupos);
    EXPECT_EQ(Interactable(gui->BotonElimi), stage.eliminatoria);
    // One screen for the friendlies, one per group entered, and one for the bracket once it is
    // open: two groups during the knockout rounds give 2 + 1 + 1 = 4.
    EXPECT_EQ(gui->totalRanks, static_cast<int>(gui->lGrupos.size()) + (stage.eliminatoria ? 1 : 0) + 1);

    gui->BotonAmist->Click();
    EXPECT_TRUE(gui->PanelAmistosos->ActiveSelf());
    EXPECT_EQ(
        gui->BotonAmist->GetGameObject().FindChild("izquierda")->GetComponent<platform::UISprite>()->Tint(),
        gui->colorPulsado);
    // This tab leads to the first group entered, while the next one leads to the latest, so the
    // two headers are compared with the front and the back of lGrupos.
    gui->BotonClasi->Click();
    EXPECT_EQ(gui->LabelCabeceraGrupo->Text(), data->DescriptionOfStage(gui->lGrupos.front()));
    gui->BotonGrupo->Click();
    if (stage.grupos) {
      // The last group entered that is not a knockout tie, during the group stage and after it.
      EXPECT_TRUE(gui->PanelGrupos->ActiveSelf());
      EXPECT_EQ(gui->LabelCabeceraGrupo->Text(), data->DescriptionOfStage(gui->lGrupos.back()));
      EXPECT_EQ(gui->lGrupos.back()[0], '8');
    } else {
      EXPECT_EQ(
          gui->BotonGrupo->GetGameObject().FindChild("derecha")->GetComponent<platform::UISprite>()->Tint(),
          gui->colorInactivo)
          << "a disabled tab takes no click and keeps its colour";
    }
    // Before the knockout rounds the click falls on a disabled tab, so the bracket panel must stay
    // closed.
    gui->BotonElimi->Click();
    EXPECT_EQ(gui->PanelEliminatoria->ActiveSelf(), stage.eliminatoria);
  }
}

// ---- Guards ----

TEST_F(RankingScreen, AnEmptyCalendarShowsTheFriendliesAndClosesTheLaterTabs) {
  // No campaign has been created, so there is no current fixture for the widget to work from.
  ASSERT_EQ(calendario->Current(), nullptr);
  gui->SetValues();
  EXPECT_EQ(gui->totalRanks, static_cast<int>(gui->lGrupos.size()) + 1);
  // Groups may already be listed without a calendar, in which case a group can be what opens; the
  // strict check follows after the list is cleared.
  EXPECT_TRUE(gui->PanelAmistosos->ActiveSelf() || !gui->lGrupos.empty());
  EXPECT_FALSE(Interactable(gui->BotonGrupo));
  EXPECT_FALSE(Interactable(gui->BotonElimi));
  // Clearing the list in Ranking and calling SetValues again must carry through to the widget,
  // leaving the friendlies as its single screen.
  ranking->lGrupos.clear();
  gui->SetValues();
  EXPECT_EQ(gui->totalRanks, 1);
  EXPECT_TRUE(gui->PanelAmistosos->ActiveSelf()) << "no group entered: the friendlies";
  EXPECT_TRUE(Shown(gui->ParentAmistosos).empty());
}

TEST_F(RankingScreen, AStoreWithoutItsPreDrawnTiesDrawsABlankBracket) {
  NewCampaign();
  PlayUntil([](const Calendario& c) { return InGrupo(c, '9'); });
  const std::string octavos = calendario->IdGrupo();
  ranking->lEliminatoria.clear();
  gui->SetToPartido(octavos);
  GameObject& rondas = *gui->RondasEliminatoria;
  // Picks a tie that is not the player's, since that one is drawn from another source.
  const std::string other = octavos == "91A" ? "91B" : "91A";
  GameObject& blank = *rondas.FindChild("octavos/" + other, true);
  // An empty name means the sprite is there but blank; a missing object would give the marker text
  // and fail.
  EXPECT_EQ(Sprite(blank, "Sprite_Flag01"), "");
  EXPECT_EQ(Text(blank, "Label_Puntuacion"), RankingGUI::kEliminatoriaSinJugar);
  // The player's tie comes from the fixtures of its group and not from lEliminatoria, so it
  // survives the clearing.
  EXPECT_EQ(Sprite(*rondas.FindChild("octavos/" + octavos, true), "Sprite_Flag01"),
            Display(ranking->ListEncuentrosGrupo(octavos).front().sEquipoLocal).id)
      << "the player's own tie still shows";
}

}  // namespace
