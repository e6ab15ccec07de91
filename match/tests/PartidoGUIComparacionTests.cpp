// The match screen's map and comparison step on a running career: the two comparison cards (the
// rounding, the arrows, the overall colours, the warning and the boots' pulse), the two preview
// footballers and the map, the kits of both sides and the two competition texts. The screen is
// built on a test object from the shipped card, warning, map and footballer prefabs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "career/ItemsMNG.h"
#include "career/SuperManager.h"
#include "foundation/CamisetaPlana.h"
#include "foundation/Data.h"
#include "foundation/MapaMundi.h"
#include "match/DificultyMNG.h"
#include "match/PartidoGUI.h"
#include "match/tests/MatchDriver.h"
#include "platform/core/Engine.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {

using platform::GameObject;
using platform::UISprite;

// Wires the screen's panels by hand, calls one step on it and reads back labels, tints, active
// flags and materials. A test that depends on sides picks a calendar fixture first, because that
// decides whether the player is at home. It then writes the rival's values or the team records,
// calls the screen, and reads results through helpers that turn "player" or "home" into the right
// card or material. The kit tests extend the same set-up with teams shown under another identity.
// Colours count as equal within 1e-5 per component, so float arithmetic on tints cannot fail a
// comparison.
bool SameColor(const platform::Color& a, const platform::Color& b) {
  return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
         std::abs(a.a - b.a) < 1e-5f;
}

class Comparacion : public ::testing::Test {
 protected:
  void SetUp() override {
    m.NewCareer("ESP");
    data = m.world.Find<Data>("/Managers");
    super = m.world.Find<SuperManager>("/Managers");
    // The cards test expects exactly this name on the player's card.
    m.player->playername = "Luis";
    // Some boots, so the player's equipment can be beaten and can beat.
    m.world.Find<ItemsMNG>("/Managers")->RegaloItem("Botas L1");
    super->LoadData();

    GameObject& root = m.world.GetEngine().CreateObject("Partido");
    gui = &root.AddComponent<PartidoGUI>();
    gui->PanelFuerzaJugador1 = Build("Widgets/TarjetaFuerza", root, "PanelFuerzaJugador1");
    gui->PanelFuerzaJugador2 = Build("Widgets/TarjetaFuerza", root, "PanelFuerzaJugador2");
    gui->PanelMensajeRival = Build("Widgets/MensajeRival", root, "PanelMensajeRival");
    GameObject& jugadores = root.CreateChild("PanelJugadores");
    // Both footballers start at x zero, so a left or right place read later was set by the screen.
    // The height of -120 is what the map test expects to find unchanged.
    for (const char* name : {"JugadorTeam1", "JugadorTeam2"}) {
      Build("Widgets/JugadorPlano", jugadores, name)->GetTransform().LocalPosition({0.0f, -120.0f, 0.0f});
    }
    gui->PanelJugadores = jugadores;
    GameObject& posicion = root.CreateChild("PosicionMapa");
    // The glide starts disabled, so finding it enabled after the map step shows that the screen
    // started it.
    auto& glide = posicion.AddComponent<platform::TweenPosition>();
    glide.From({0.0f, 60.0f, 0.0f});
    glide.To({0.0f, 0.0f, 0.0f});
    glide.Duration(0.5f);
    glide.Enabled(false);
    gui->PosicionMapa = posicion;
    gui->Mapa = Build("Widgets/MapaMundi", posicion, "Mapa")->GetComponent<MapaMundi>();
    // The tests only switch these panels or read their active flag, so bare objects are enough.
    // They are reached through the fields, so sharing one name does no harm.
    for (auto* panel : {&gui->PanelRanking, &gui->PanelMarcador, &gui->PanelJugadasTiempo, &gui->PanelTiempo,
                        &gui->PanelInfoPartidos}) {
      *panel = root.CreateChild("Panel");
    }
    GameObject& continuar = root.CreateChild("ButtonContinuar");
    // The names matter: the map test picks out the one variant that must stay active by its name.
    for (const char* variant : {"Button_Continue_01", "Button_Continue_02", "Button_Continue_03"}) {
      continuar.CreateChild(variant);
    }
    gui->ButtonContinuar = continuar;
    // The frame comes last, when the fields above are assigned, so whatever the components do in
    // their first frame finds the screen wired.
    m.world.Frame();
  }

  // The copy is renamed because the tests look some of these objects up by name, such as
  // JugadorTeam1 under the footballers' panel.
  static GameObject* Build(const char* prefab, GameObject& parent, const char* name) {
    GameObject* built = platform::Resources::Current().Instantiate(prefab, &parent);
    if (built) built->Name(name);
    return built;
  }

  // The calendar's first competition fixture with the player's team at home, or away.
  void Fixture(bool local) {
    Calendario& calendario = *m.calendario;
    for (std::size_t i = 0; i < calendario.lEncuentros.size(); ++i) {
      const Encuentro& e = calendario.lEncuentros[i];
      // The last comparison matches "the player's team is at home" with the side asked for, so
      // false picks a fixture where it is away. Friendlies are passed over.
      if (e.iTipo != Encuentro::kAmistoso && (e.sEquipoLocal == calendario.idEquipo) == local) {
        calendario.index = static_cast<int>(i);
        return;
      }
    }
    // FAIL records the failure and returns from this helper only; the calling test carries on with
    // the index it had.
    FAIL() << "no such fixture";
  }

  // Two teams of the world other than the fixture's, to be shown in its two slots.
  std::vector<std::string> OtherTeams() const {
    std::vector<std::string> ids;
    // Leaving out both fixture teams keeps a shown team's record apart from the real ones, so a
    // test can give the two different colours.
    for (const auto& [id, team] : data->dEquipos) {
      if (id != m.calendario->IdEquipoLocal() && id != m.calendario->IdEquipoVisitante()) ids.push_back(id);
    }
    return ids;
  }

  // The first panel belongs to the home side and the second to the away side. With the player
  // away, Card(true) is therefore the second panel and Card(false) the first.
  GameObject* Card(bool playerCard) const {
    const bool local = m.calendario->IsLocal();
    return (local == playerCard ? gui->PanelFuerzaJugador1 : gui->PanelFuerzaJugador2).Get();
  }
  static std::string Text(GameObject* card, const char* path) {
    return card->FindChild(path, true)->GetComponent<platform::UILabel>()->Text();
  }
  static UISprite& Sprite(GameObject* card, const char* path) {
    return *card->FindChild(path, true)->GetComponent<UISprite>();
  }
  // The lookup has to reach children that are switched off as well, since those are the ones
  // reported as false.
  static bool Shown(GameObject* card, const char* path) { return card->FindChild(path, true)->ActiveSelf(); }
  platform::TweenScale& Boots() const {
    return *Card(true)->FindChild("BotonBotas/Sprite_Bota", true)->GetComponent<platform::TweenScale>();
  }

  // The rival as the difficulty model drew it, relative to the player's own numbers.
  void Rival(float level, float training, float equipment) {
    // Offsets from the player's own numbers keep the cases valid whatever values the career starts
    // with. What is written here lasts until the model draws a new rival, which the map step does,
    // so the card tests call SetInfoFuerzaEquipos directly afterwards.
    DificultyMNG& model = *DificultyMNG::Instance();
    model.rival_level = static_cast<float>(super->Level) + level;
    model.rival_training = static_cast<float>(super->forma) + training;
    model.rival_equip =
        static_cast<float>(m.world.Find<ItemsMNG>("/Managers")->getEquipmentPower()) + equipment;
  }

  MatchDriver m;
  // Borrowed from the driver's world and filled in SetUp; the fixture never deletes them.
  Data* data = nullptr;
  SuperManager* super = nullptr;
  PartidoGUI* gui = nullptr;
};

// ---- The comparison cards ----

TEST_F(Comparacion, CardsColourTheStrongerSideAndPointTheArrowsByEachValue) {
  // Names the side with the higher value; ninguno means a tie.
  enum Lado { ninguno, jugador, rival };
  // The overall weighs level five times and divides the sum by three. Three points of training
  // thus give the rival exactly one overall point. In the last case a level down costs five and
  // the equipment returns two, so the rival is three behind, one overall point, although its
  // equipment arrow still points up.
  const struct {
    const char* name;
    bool local;
    float level, training, equipment;  // the rival's, relative to the player's
    Lado overall, nivel, entrenamiento, equipamiento;
  } cases[] = {
      {"equal sides", true, 0, 0, 0, ninguno, ninguno, ninguno, ninguno},
      {"rival one overall point up on training", true, 0, 3, 0, rival, ninguno, rival, ninguno},
      {"player a level up, playing away", false, -1, 0, 0, jugador, jugador, ninguno, ninguno},
      {"rival better equipped but a level down", false, -1, 0, 2, jugador, jugador, ninguno, rival},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture(c.local);
    Rival(c.level, c.training, c.equipment);
    gui->SetInfoFuerzaEquipos();

    GameObject* mine = Card(true);
    GameObject* theirs = Card(false);
    EXPECT_EQ(mine, (c.local ? gui->PanelFuerzaJugador1 : gui->PanelFuerzaJugador2).Get());
    // The boots button and the name plate belong to the player's card alone, so they have to
    // change cards when the player is away.
    EXPECT_TRUE(Shown(mine, "BotonBotas") && Shown(mine, "FondoNombre"));
    EXPECT_FALSE(Shown(theirs, "BotonBotas") || Shown(theirs, "FondoNombre"));
    EXPECT_EQ(Text(mine, "FondoNombre/Label_Nombre"), "Luis");
    EXPECT_EQ(Text(mine, "Nivel/Label_NivelNumero"), std::to_string(super->Level));

    const auto& base = [](GameObject* card) { return Sprite(card, "Container_Overall/Base").Tint(); };
    const platform::Color& blue = PartidoGUI::colorOverallBlue;
    const platform::Color& green = PartidoGUI::colorOverallGreen;
    const platform::Color& red = PartidoGUI::colorOverallRed;
    // A tie paints both cards blue; otherwise the stronger side is green and the other red.
    EXPECT_TRUE(SameColor(base(mine), c.overall == ninguno ? blue : c.overall == jugador ? green : red));
    EXPECT_TRUE(SameColor(base(theirs), c.overall == ninguno ? blue : c.overall == rival ? green : red));
    // The warning follows the overall and not a single value: in the last case the rival has
    // better equipment and no warning appears.
    EXPECT_EQ(gui->PanelMensajeRival->ActiveSelf(), c.overall == rival);
    // The difference is taken from the printed numbers, so the colours must agree with what the
    // player can read on the cards.
    const int ahead = std::stoi(Text(theirs, "Container_Overall/Label_Num")) -
                      std::stoi(Text(mine, "Container_Overall/Label_Num"));
    EXPECT_EQ(ahead > 0 ? rival : ahead < 0 ? jugador : ninguno, c.overall) << ahead;

    const std::pair<const char*, Lado> arrows[] = {
        {"Nivel/Sprite_FlechaNivel", c.nivel},
        {"Entrenamiento/Sprite_FlechaEntrenamiento", c.entrenamiento},
        {"Equipamiento/Sprite_FlechaEquipamiento", c.equipamiento}};
    for (const auto& [path, higher] : arrows) {
      SCOPED_TRACE(path);
      // An arrow appears on both cards or on neither, because a lead for one side is a deficit for
      // the other.
      EXPECT_EQ(Shown(mine, path), higher != ninguno);
      EXPECT_EQ(Shown(theirs, path), higher != ninguno);
      if (higher == ninguno) continue;
      GameObject* up = higher == jugador ? mine : theirs;
      GameObject* down = higher == jugador ? theirs : mine;
      // One sprite serves both directions: unflipped it points up in green, flipped vertically it
      // points down in red.
      EXPECT_TRUE(SameColor(Sprite(up, path).Tint(), PartidoGUI::colorVerde));
      EXPECT_EQ(Sprite(up, path).Flipped(), UISprite::Flip::Nothing);
      EXPECT_TRUE(SameColor(Sprite(down, path).Tint(), PartidoGUI::colorRojo));
      EXPECT_EQ(Sprite(down, path).Flipped(), UISprite::Flip::Vertically);
    }
  }
}

TEST_F(Comparacion, RivalValuesRoundHalvesToTheEvenNeighbour) {
  // The overall is built from the rounded values and then rounded itself. For 20.5 the cards show
  // 20, and 7 x 20 / 3 = 46.67 gives 47; using 20.5 directly would give 47.83 and so 48. The 3.49
  // row shows that a value just under the half goes down to 3.
  const struct {
    float value;
    const char* shown;
    const char* overall;  // (5 x level + training + equipment) / 3 of the shown values
  } cases[] = {{20.5f, "20", "47"}, {21.5f, "22", "51"}, {2.5f, "2", "5"}, {3.49f, "3", "7"}};
  Fixture(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    DificultyMNG& model = *DificultyMNG::Instance();
    model.rival_level = model.rival_training = model.rival_equip = c.value;
    gui->SetInfoFuerzaEquipos();
    GameObject* theirs = Card(false);
    EXPECT_EQ(Text(theirs, "Nivel/Label_NivelNumero"), c.shown);
    EXPECT_EQ(Text(theirs, "Entrenamiento/Label_EntrenamientoNumero"), c.shown);
    EXPECT_EQ(Text(theirs, "Equipamiento/Label_EquipamientoNumero"), c.shown);
    EXPECT_EQ(Text(theirs, "Container_Overall/Label_Num"), c.overall);
  }
}

TEST_F(Comparacion, BootsPulseWhileTheRivalHasMoreEquipmentAndEqualEquipmentKeepsThePulse) {
  Fixture(true);
  // The order of the steps is part of the test, as each starts from the state the previous one
  // left. The two zero rows have the same input but opposite results: a tie after +1 keeps the
  // pulse going, a tie after -1 keeps it stopped.
  const struct {
    float equipment;  // the rival's, relative to the player's
    bool pulsing;
  } steps[] = {{1, true}, {0, true}, {-1, false}, {0, false}, {2, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.equipment);
    Rival(0, 0, step.equipment);
    gui->SetInfoFuerzaEquipos();
    EXPECT_EQ(Boots().Enabled(), step.pulsing);
  }
  // The pulse needs some frames to grow the icon; without them the later check for the resting
  // size would prove nothing.
  m.world.Frames(10);
  const platform::Transform& icon = Boots().GetGameObject().GetTransform();
  ASSERT_GT(icon.LocalScale().x, 1.0f) << "pulsing";
  Rival(0, 0, -1);
  gui->SetInfoFuerzaEquipos();
  EXPECT_FLOAT_EQ(icon.LocalScale().x, 1.0f) << "a stopped pulse rests at its own size";
}

// ---- The map and the two footballers ----

TEST_F(Comparacion, MapStepShowsThePanelsPinsTheHomeSideAndPlacesTheHomeFootballerLeft) {
  // Stored before the map step because the player's shirt takes its number from this preference.
  platform::Preferences::Current().SetInt("NumeroCamiseta", 7);
  for (const bool local : {true, false}) {
    SCOPED_TRACE(local ? "player at home" : "player away");
    Fixture(local);
    gui->idEquipoLocal = data->dEquipos.Find(m.calendario->IdEquipoLocal())->idFicticia;
    // The flag, the minute and the ranking panel are set to the opposite of what the step must
    // leave, so each check below sees a real change.
    gui->bPrepartido = true;
    m.partido->iMatchMinute = 12;
    gui->PanelRanking->SetActive(true);
    gui->ShowPartidoMapa();

    EXPECT_FALSE(gui->bPrepartido);
    EXPECT_EQ(m.partido->iMatchMinute, 0);
    EXPECT_EQ(m.partido->MiEquipoLocal, local);
    EXPECT_FALSE(gui->PanelRanking->ActiveSelf());
    EXPECT_FALSE(gui->PanelInfoPartidos->ActiveSelf());
    for (const auto* panel : {&gui->PanelMarcador, &gui->PanelJugadasTiempo, &gui->PanelTiempo,
                              &gui->PanelJugadores, &gui->PanelFuerzaJugador1, &gui->PanelFuerzaJugador2}) {
      EXPECT_TRUE((*panel)->ActiveSelf());
    }
    for (GameObject* variant : gui->ButtonContinuar->Children()) {
      EXPECT_EQ(variant->ActiveSelf(), variant->Name() == "Button_Continue_02") << variant->Name();
    }
    // Read after the step, which draws a new rival, and rounded the same way as the cards: a half
    // goes to the even neighbour.
    const DificultyMNG& model = *DificultyMNG::Instance();
    EXPECT_EQ(Text(Card(false), "Nivel/Label_NivelNumero"),
              std::to_string(platform::math::RoundHalfEvenToInt(model.rival_level)))
        << "the cards show the rival just drawn";

    const MapaMundi& mapa = *gui->Mapa;
    const GameObject* locator = mapa.Localizador(gui->idEquipoLocal);
    ASSERT_NE(locator, nullptr);
    // The pin is compared in world positions, since the pin and the locator need not share a
    // parent.
    EXPECT_LT((mapa.Pin->GetTransform().Position() - locator->GetTransform().Position()).Magnitude(), 1e-3f);
    EXPECT_EQ(mapa.BanderaPin->SpriteName(), gui->idEquipoLocal);
    auto* glide = gui->PosicionMapa->GetComponent<platform::TweenPosition>();
    EXPECT_TRUE(glide->Enabled() && glide->IsForward());
    // The second pass finds the glide already started by the first, so a factor of zero there also
    // shows that it is rewound.
    EXPECT_FLOAT_EQ(glide->Factor(), 0.0f) << "the map starts from its first place";

    GameObject* own = gui->PanelJugadores->FindChild("JugadorTeam1", true);
    GameObject* other = gui->PanelJugadores->FindChild("JugadorTeam2", true);
    const float ownX = own->GetTransform().LocalPosition().x,
                otherX = other->GetTransform().LocalPosition().x;
    // JugadorTeam1 is the player's footballer in both passes: left of centre at home, right of it
    // when away. The rival mirrors its x.
    EXPECT_EQ(ownX < 0.0f, local);
    EXPECT_FLOAT_EQ(otherX, -ownX);
    EXPECT_FLOAT_EQ(own->GetTransform().LocalPosition().y, -120.0f) << "the panel keeps their height";

    const char* kit = "PelotaOffset/Jugador/Player:Geometria:Geometria/Player:Geometria:PlayerEquipacion";
    const auto& ownShirt = *own->FindChild(kit, true)->GetComponent<CamisetaPlana>();
    const auto& otherShirt = *other->FindChild(kit, true)->GetComponent<CamisetaPlana>();
    // The materials follow the player and the rival, not home and away, so this holds in both
    // passes.
    EXPECT_EQ(ownShirt.GetMaterial(), gui->MatAmigo.get());
    EXPECT_EQ(otherShirt.GetMaterial(), gui->MatEnemigo.get());
    const auto number =
        platform::Resources::Current().GetMaterial("NumeroAmigo7")->GetTexture(CamisetaPlana::kTexturaNumero);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->name, "Dorsal7");
    EXPECT_EQ(number->text, "7");
    // The printed number is read only after a frame, which gives the shirt the chance to take it
    // over from its material.
    m.world.Frame();
    EXPECT_EQ(ownShirt.Numero->Text(), "7") << "the shirt prints the player's number";
    // The rival's number is not fixed, so only its range is checked. Text that is not a number
    // makes stoi throw, which also fails the test.
    const int rivalNumber = std::stoi(otherShirt.Numero->Text());
    EXPECT_TRUE(rivalNumber >= 2 && rivalNumber <= 11) << rivalNumber;
  }
}

TEST_F(Comparacion, AHomeSideTheMapOrTheWorldLacksChangesNothingAndIsReportedOnce) {
  Fixture(true);
  MapaMundi& mapa = *gui->Mapa;
  const platform::Color before = mapa.UEFA->Tint();
  const std::string id = data->dEquipos.Find(m.calendario->IdEquipoLocal())->idFicticia;

  gui->idEquipoLocal = id;
  // The team exists but its continent is unknown, which is a different case from the missing team
  // further down.
  data->dEquipos.Find(id)->idContinente = "7";
  gui->ColoresPosciones();
  EXPECT_TRUE(SameColor(mapa.UEFA->Tint(), before)) << "an unknown continent leaves the colours";

  // Capturing starts here, so nothing logged by the continent case is counted.
  platform::testing::LogCapture log;
  gui->idEquipoLocal = "XXX";
  const platform::Vector3 pin = mapa.Pin->GetTransform().Position();
  // Called twice on purpose: the missing team must be reported by the first call and not again by
  // the second.
  gui->SeteoLocalizacion();
  gui->SeteoLocalizacion();
  EXPECT_EQ(mapa.Pin->GetTransform().Position(), pin);
  EXPECT_TRUE(SameColor(mapa.UEFA->Tint(), before));
  std::size_t reports = 0;
  // Counts only lines that mention the screen, so messages from other components do not disturb
  // the total.
  for (const auto& line : log.lines) reports += line.text.find("PartidoGUI") != std::string::npos ? 1 : 0;
  EXPECT_EQ(reports, 1u);
}

// ---- Kits ----

class Equipaciones : public Comparacion {
 protected:
  // Both slots of the fixture show other teams, each with its own kits.
  void ShowOthers() {
    const auto others = OtherTeams();
    ASSERT_GE(others.size(), 2u);
    idLocalShown = others[0];
    idVisitShown = others[1];
    // Changes only the identity each slot is shown under. The fixture keeps its real teams, so Own
    // and Shown return different records from here on.
    data->dEquipos.Find(m.calendario->IdEquipoLocal())->idFicticia = idLocalShown;
    data->dEquipos.Find(m.calendario->IdEquipoVisitante())->idFicticia = idVisitShown;
    Equipo& home = Shown(true);
    home.colorShirt1 = c1, home.colorShirt2 = c2, home.colorShort = c3, home.kitType = "Rayas";
    Equipo& away = Shown(false);
    away.colorShirt1 = d1, away.colorShirt2 = d2, away.colorShort = d3;
    away.colorShirt1Aux = e1, away.colorShirt2Aux = e2, away.colorShortAux = e3, away.kitType = "Aros";
    // No two name colours alike: both sides wear their first kits.
    home.nameColor = "rojo", away.nameColor = "azul";
    Own(true).nameColor = "verde", Own(false).nameColor = "blanco";
  }
  // Hides the base class's Shown for cards, so inside the kit tests this name means a team record.
  // It relies on the ids that ShowOthers stores.
  Equipo& Shown(bool home) { return *data->dEquipos.Find(home ? idLocalShown : idVisitShown); }
  Equipo& Own(bool home) {
    return *data->dEquipos.Find(home ? m.calendario->IdEquipoLocal() : m.calendario->IdEquipoVisitante());
  }
  // Translates a side of the fixture into a material. With the player away, Of(false) is MatAmigo
  // and Of(true) is MatEnemigo.
  platform::Material& Of(bool home) {
    return m.calendario->IsLocal() == home ? *gui->MatAmigo : *gui->MatEnemigo;
  }
  static void ExpectKit(const platform::Material& kit, const platform::Color& body,
                        const platform::Color& pattern, const platform::Color& shorts, const char* texture) {
    EXPECT_TRUE(SameColor(*kit.GetColor(CamisetaPlana::kColorCuerpo), body));
    EXPECT_TRUE(SameColor(*kit.GetColor(CamisetaPlana::kColorDibujo), pattern));
    EXPECT_TRUE(SameColor(*kit.GetColor(CamisetaPlana::kColorPantalon), shorts));
    const auto shirt = kit.GetTexture(CamisetaPlana::kTexturaDibujo);
    // Stops this helper before a null texture is read; the calling test still goes on.
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(shirt->name, texture);
  }

  // c is the home side's first kit, d the away side's first and e the away side's alternate. All
  // nine colours differ, so a swapped part or a kit on the wrong side shows up.
  static constexpr platform::Color c1 = platform::Color::Rgb(200, 0, 0),
                                   c2 = platform::Color::Rgb(255, 255, 0),
                                   c3 = platform::Color::Rgb(10, 10, 10);
  static constexpr platform::Color d1 = platform::Color::Rgb(0, 0, 200), d2 = platform::Color::Rgb(0, 200, 0),
                                   d3 = platform::Color::Rgb(50, 50, 50);
  static constexpr platform::Color e1 = platform::Color::Rgb(250, 250, 250),
                                   e2 = platform::Color::Rgb(0, 0, 90),
                                   e3 = platform::Color::Rgb(120, 0, 120);
  std::string idLocalShown, idVisitShown;
};

TEST_F(Equipaciones, AwaySideWearsItsAlternateKitWhenTheNameColoursMatch) {
  // The player's own team is compared as it is, the other side as it is shown.
  const struct {
    // The player's real record is compared with the rival's shown one. In the second case the real
    // home colour and the shown away colour are both azul, so the away side changes. In the fourth
    // the two shown teams match each other, but the player's real rojo differs from verde, so
    // nobody changes. In the last the away side that changes is the player's own.
    const char* name;
    bool local;
    const char *ownHome, *ownAway, *shownHome, *shownAway;
    bool alternate;
  } cases[] = {
      {"player home, differs from the rival shown", true, "rojo", "azul", "azul", "verde", false},
      {"player home, same as the rival shown", true, "azul", "blanco", "verde", "azul", true},
      {"player away, the home side shown differs", false, "verde", "blanco", "azul", "verde", false},
      {"player away, the home side shown is the same", false, "azul", "rojo", "verde", "verde", false},
      {"player away, same as the home side shown", false, "azul", "verde", "verde", "rojo", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture(c.local);
    // Has to come before the name colours of the case, because it writes four of its own.
    ShowOthers();
    Own(true).nameColor = c.ownHome, Own(false).nameColor = c.ownAway;
    Shown(true).nameColor = c.shownHome, Shown(false).nameColor = c.shownAway;
    gui->SetEquipaciones();
    ExpectKit(Of(true), c1, c2, c3, "Rayas");
    if (c.alternate) {
      ExpectKit(Of(false), e1, e2, e3, "Aros");
    } else {
      ExpectKit(Of(false), d1, d2, d3, "Aros");
    }
  }
}

TEST_F(Equipaciones, AKitTypeWithoutTextureLeavesThePatternEmptyAndAMissingShownTeamDressesNothing) {
  Fixture(true);
  ShowOthers();
  Shown(false).kitType = "Lunares";
  gui->SetEquipaciones();
  EXPECT_EQ(Of(false).GetTexture(CamisetaPlana::kTexturaDibujo), nullptr);
  EXPECT_TRUE(SameColor(*Of(false).GetColor(CamisetaPlana::kColorCuerpo), d1)) << "the colours still go on";

  // Capturing starts after the kit without a texture, so a message about that cannot count towards
  // the one expected error.
  platform::testing::LogCapture log;
  Own(false).idFicticia = "XXX";
  // A new body colour makes the second dressing visible: had the home side been skipped, it would
  // still show c1.
  Shown(true).colorShirt1 = d3;
  gui->SetEquipaciones();
  gui->SetEquipaciones();
  EXPECT_TRUE(SameColor(*Of(true).GetColor(CamisetaPlana::kColorCuerpo), d3)) << "the home side is dressed";
  EXPECT_TRUE(SameColor(*Of(false).GetColor(CamisetaPlana::kColorCuerpo), d1)) << "the away kit stays";
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
}

TEST_F(Equipaciones, EachSideSwitchesBetweenItsTwoKits) {
  Fixture(false);
  ShowOthers();
  Equipo& home = Shown(true);
  // The away side's alternate colours in another order, so the home alternate differs from it in
  // each part.
  home.colorShirt1Aux = e3, home.colorShirt2Aux = e1, home.colorShortAux = e2;
  // Puts both sides in their first kits, since the four name colours differ. The switches below
  // start from that known state.
  gui->SetEquipaciones();

  // Each switch is followed by a look at the other side too, which must not change. A second call
  // brings the first kit back, and the pattern texture is the same in both kits.
  gui->IntercambiarEquipacion();
  ExpectKit(Of(false), e1, e2, e3, "Aros");
  ExpectKit(Of(true), c1, c2, c3, "Rayas");
  gui->IntercambiarEquipacion();
  ExpectKit(Of(false), d1, d2, d3, "Aros");

  gui->ChangeColor();
  ExpectKit(Of(true), e3, e1, e2, "Rayas");
  ExpectKit(Of(false), d1, d2, d3, "Aros");
  gui->ChangeColor();
  ExpectKit(Of(true), c1, c2, c3, "Rayas");
}

// ---- The competition texts ----

TEST_F(Comparacion, FriendlyTitleAndNoStageLine) {
  // Having no group is what makes the screen treat the match as a friendly here.
  gui->idGrupoToRanking.clear();
  EXPECT_EQ(gui->DescriptionCompetition(), "Friendly");
  EXPECT_EQ(gui->DescriptionMatchToNextStage(), "");
}

TEST_F(Comparacion, StageLineCountsTheGroupsCompetitionMatchesStillToPlay) {
  Fixture(true);
  const std::string group = m.calendario->IdGrupo();
  gui->idGrupoToRanking = group;
  EXPECT_EQ(gui->DescriptionCompetition(), data->DescriptionOfStage(group));
  const std::string stage = data->DescriptionNextStage(group, m.calendario->idEquipo);
  // An empty stage would leave the expected texts below without their ending, so the test stops
  // here in that case.
  ASSERT_FALSE(stage.empty());

  std::vector<Encuentro*> ofGroup;
  for (Encuentro& e : m.calendario->lEncuentros) {
    if (e.sGrupo == group && e.iTipo != Encuentro::kAmistoso) ofGroup.push_back(&e);
  }
  ASSERT_GE(ofGroup.size(), 3u);
  // The first two stay unplayed and the rest are marked as played. With at least three matches in
  // the group, the expected 2 cannot be mistaken for the group's total.
  for (std::size_t i = 0; i < ofGroup.size(); ++i) ofGroup[i]->bJugado = i >= 2;
  EXPECT_EQ(gui->DescriptionMatchToNextStage(), "2 matches to " + stage);

  // With none left, the text changes from a count to "Next: ". This is also the last use of the
  // collected pointers, as adding a fixture to the list may move its entries.
  for (Encuentro* e : ofGroup) e->bJugado = true;
  // A friendly filed under the group is not one of its matches.
  m.calendario->lEncuentros.emplace_back(9, "ESP", "POR", Encuentro::kAmistoso, "x", group);
  EXPECT_EQ(gui->DescriptionMatchToNextStage(), "Next: " + stage);
}

}  // namespace
