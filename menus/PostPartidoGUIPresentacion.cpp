// The results screen's presentation: both pages at their start, the rating page's chain of routines
// (statistics, rating, relations, level), the earnings page's routine, the jumps to the end of each,
// the extra-energy count of the video reward, and the agent and trainer boxes with their purchase
// panels.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "foundation/SoundMNG.h"
#include "menus/NivelGUI.h"
#include "menus/PostPartidoGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIParticles.h"
#include "platform/ui/UISprite.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::UILabel;
using platform::UISprite;
using platform::Vector3;

// Where the earnings page waits, off to the right, until the page turn brings it in.
constexpr Vector3 kPaginaRating{0.0f, 0.0f, 0.0f};
// PasarPagina also uses this offset to work out where the rating page leaves to, so changing it
// moves both ends of the page turn.
constexpr Vector3 kPaginaRewards{2896.165f, 35.86f, 0.0f};
// Has to stay below the 0.8 seconds Ganancias waits at its start, so that the rows begin to pop in
// once the page has arrived.
constexpr float kPasarPagina = 0.45f;

// One block of the rating page that slides aside to make room for the rating. It holds a member
// pointer instead of a widget, so the table can be constexpr and is applied to an instance with
// this->*.
struct Bloque {
  Handle<GameObject> PostPartidoGUI::*objeto;
  Vector3 inicio, fin;
};
constexpr std::array<Bloque, 6> kBloques = {{
    {&PostPartidoGUI::ChancesGoal, {-454.2185f, 509.6074f, 0.0f}, {-517.83f, 509.6074f, 0.0f}},
    {&PostPartidoGUI::TweenGoles, {230.9f, -54.00742f, 0.0f}, {94.08984f, -54.00742f, 0.0f}},
    {&PostPartidoGUI::SeparadorChancesGoal, {-11.20355f, -141.5707f, 0.0f}, {-90.80219f, -141.5707f, 0.0f}},
    {&PostPartidoGUI::AsistPases, {604.1176f, 509.6071f, 0.0f}, {688.6911f, 509.6071f, 0.0f}},
    {&PostPartidoGUI::TweenAsistencia, {-342.0368f, -54.00366f, 0.0f}, {-262.1f, -54.00366f, 0.0f}},
    {&PostPartidoGUI::SeparadorAsistPases, {-106.5f, -141.561f, 0.0f}, {-72.0f, -141.561f, 0.0f}},
}};
// Seconds for the slide. SubidaNotaFinal waits 0.5, so the blocks have settled before the rating
// starts counting.
constexpr float kMoverBloques = 0.4f;

// The rows of the earnings page in the order they pop in.
constexpr std::array<Handle<GameObject> PostPartidoGUI::*, 8> kFilasMonedas = {
    &PostPartidoGUI::TwSueldo,       &PostPartidoGUI::TwAgenteSueldo,
    &PostPartidoGUI::TwBonusGol,     &PostPartidoGUI::TwAgenteBonusGol,
    &PostPartidoGUI::TwAsistencia,   &PostPartidoGUI::TwAgenteAsistencia,
    &PostPartidoGUI::TwPatrocinador, &PostPartidoGUI::TwAgentePatrocinador,
};
// These pop in after the total, in this order, once the coin rows are done.
constexpr std::array<Handle<GameObject> PostPartidoGUI::*, 3> kFilasEnergia = {
    &PostPartidoGUI::TwDescanso, &PostPartidoGUI::TwEntrenadorDescanso, &PostPartidoGUI::TwPropiedades};

// The hires' keys and the keys of their names.
constexpr std::array<std::pair<std::string_view, const char*>, 3> kNombresAgente = {
    {{"amt_coach", "Agente_Amateur"}, {"pro_coach", "Agente_Pro"}, {"exp_coach", "Agente_Galactico"}}};
// The catalogue sells its third trainer as "super_coach"; both names are the galactic one.
constexpr std::array<std::pair<std::string_view, const char*>, 4> kNombresEntrenador = {
    {{"TrainAmateur", "amateurtrainer"},
     {"TrainPro", "profesionaltrainer"},
     {"TrainExp", "galactictrainer"},
     {"super_coach", "galactictrainer"}}};

// Linear search for the name key of a hire. It returns null for an unknown key, and
// VerificarAgenteEntrenador then shows the key itself. "super_coach" and "TrainExp" both give
// "galactictrainer".
template <std::size_t N>
const char* NombreDe(const std::array<std::pair<std::string_view, const char*>, N>& nombres,
                     std::string_view key) {
  for (const auto& [clave, nombre] : nombres) {
    if (clave == key) return nombre;
  }
  return nullptr;
}

// Lets the helpers below accept a widget handle or an object handle alike. For an object handle
// the plain overload is chosen over this template. An empty handle gives null, which the helpers
// skip.
template <class T>
GameObject* ObjetoDe(const Handle<T>& component) {
  return component ? &component->GetGameObject() : nullptr;
}
GameObject* ObjetoDe(const Handle<GameObject>& object) { return object.Get(); }

// From the start and playing, whatever direction or end a previous screen left it at.
template <class H>
void Reproducir(const H& handle) {
  GameObject* object = ObjetoDe(handle);
  if (!object) return;
  for (platform::Tween* tween : object->GetComponents<platform::Tween>()) {
    // The direction is set before the reset, so the reset acts on a tween that already runs
    // forward.
    tween->PlayForward();
    tween->ResetToBeginning();
  }
}

// Switches the tweens off where they stand, without moving the object. The setters below call it
// first, since a tween still running would overwrite the value on its next update.
template <class H>
void Parar(const H& handle) {
  if (GameObject* object = ObjetoDe(handle)) {
    for (platform::Tween* tween : object->GetComponents<platform::Tween>()) tween->Enabled(false);
  }
}

// Sets the size at once: 0 hides a row until its tween pops it in, 1 is its final size. Depth
// stays at 1.
template <class H>
void Escala(const H& handle, float scale) {
  if (GameObject* object = ObjetoDe(handle)) {
    Parar(handle);
    object->GetTransform().LocalScale({scale, scale, 1.0f});
  }
}

void Lugar(const Handle<GameObject>& object, const Vector3& at) {
  if (!object) return;
  Parar(object);
  object->GetTransform().LocalPosition(at);
}

// An offer box fades as a whole: its alpha lives on its panel.
void Alpha(const Handle<GameObject>& object, float alpha) {
  if (!object) return;
  Parar(object);
  // The panel is preferred, and a plain widget is used when there is none. An object with neither
  // has its tweens stopped and keeps its alpha.
  if (auto* panel = object->GetComponent<platform::UIPanel>()) {
    panel->Alpha(alpha);
  } else if (auto* widget = object->GetComponent<platform::UIWidget>()) {
    widget->Alpha(alpha);
  }
}

// A particle burst where the effect has one; otherwise its tweens stand in for it.
void Efecto(const Handle<GameObject>& fx) {
  if (!fx) return;
  // Activated before playing, since the effect may be an inactive object in the scene.
  fx->SetActive(true);
  if (auto* particles = fx->GetComponent<platform::UIParticles>()) {
    particles->Play();
  } else {
    Reproducir(fx);
  }
}

// The same tweens serve both ways: forward as a bar starts to climb, backward once it has arrived.
void Brillo(const Handle<GameObject>& glow, bool forward) {
  if (glow) platform::PlayTweens(*glow, forward, 0, false);
}

void Texto(const Handle<UILabel>& label, std::string text) {
  if (label) label->Text(std::move(text));
}

// A missing bar reads as 0 and ignores writes. A loop waiting for a fill must therefore also test
// the handle, or it would never end for a missing bar with a target above 0.
float Relleno(const Handle<UISprite>& bar) { return bar ? bar->FillAmount() : 0.0f; }
void Relleno(const Handle<UISprite>& bar, float value) {
  if (bar) bar->FillAmount(value);
}
void Tinte(const Handle<UISprite>& bar, const platform::Color& color) {
  if (bar) bar->Tint(color);
}

std::string Entero(int value) { return platform::text::FormatInt(value); }
// Zero counts as a gain and gives "+0". A negative number gets no prefix here.
std::string ConSigno(int value) { return (value >= 0 ? "+" : "") + Entero(value); }
// The nearest whole number, ties to even, "+" from 0 up.
std::string Cambio(float change) { return ConSigno(platform::math::RoundHalfEvenToInt(change)); }
std::string Porcentaje(float value) { return Entero(platform::math::SaturatingToInt(value)) + "%"; }
std::string Porcentaje(int value) { return Entero(value) + "%"; }
std::string Ganancia(int value) { return "+" + Porcentaje(value); }
// One decimal, ties to even.
std::string UnDecimal(float value) {
  // The value is rounded to one decimal, then turned into whole tenths: 7.26 becomes 7.3, then 73,
  // then "7.3". The second rounding is needed because 7.3 has no exact float form, and its product
  // with 10 could fall just under 73.
  const int decimas =
      platform::math::SaturatingToInt(std::round(platform::math::RoundHalfEven(value, 1) * 10.0f));
  const int absoluto = decimas < 0 ? -decimas : decimas;
  // The sign is written separately because integer division would lose it: -4 tenths divided by 10
  // is 0, yet the text must read "-0.4".
  return std::string(decimas < 0 ? "-" : "") + Entero(absoluto / 10) + "." + Entero(absoluto % 10);
}
// An agent's share, or "0" when it has nothing to take from.
std::string Parte(bool hay, int share) { return hay ? "+" + Entero(share) : "0"; }

// Takes the sound as a member pointer so callers need no null test; without a sound manager the
// screen simply runs silent.
void Sonar(const Handle<SoundMNG>& sound, void (SoundMNG::*op)()) {
  if (SoundMNG* player = sound.Get()) (player->*op)();
}

}  // namespace

// Needs SetValues to have run, since Animacion reads partido_ and expects the widgets at their
// start. The page flag makes the continue button act on the rating page, and the stored handle
// lets a skip stop the routine.
void PostPartidoGUI::IniciarPostPartido() {
  bCalificacionActiva = true;
  bGananciasActiva = false;
  animacion_ = StartRoutine(Animacion());
}

void PostPartidoGUI::ResetTweens() {
  // Routines left from an earlier visit are stopped first, or they would keep moving the widgets
  // reset below.
  PararCalificacion();
  PararGanancias();
  Lugar(PanelMatchStats, kPaginaRating);
  Lugar(PanelRewards, kPaginaRewards);
  Escala(MatchRating, 0.0f);
  // Runs opposite to MatchRating: the separator starts at full size and shrinks to 0 as the rating
  // grows from 0 to 1.
  Escala(SeparadorCentral, 1.0f);
  for (const Bloque& bloque : kBloques) {
    const Handle<GameObject>& object = this->*bloque.objeto;
    if (!object) continue;
    Lugar(object, bloque.inicio);
    auto* tween = object->GetComponent<platform::TweenPosition>();
    // The tween is added when the object lacks one and its ends, duration and easing are
    // overwritten either way, so kBloques decides the movement and not the scene.
    if (!tween) tween = &object->AddComponent<platform::TweenPosition>();
    tween->From(bloque.inicio);
    tween->To(bloque.fin);
    tween->Duration(kMoverBloques);
    tween->Easing(platform::Ease::OutCubic);
    // Lugar stopped the tweens that existed, but one just added would still be enabled. Animacion
    // starts it when the statistics have been counted.
    tween->Enabled(false);
  }
  for (auto fila : kFilasMonedas) Escala(this->*fila, 0.0f);
  for (auto fila : kFilasEnergia) Escala(this->*fila, 0.0f);
  Escala(TwTotal, 0.0f);
  Escala(LabelEnergiaGanada, 0.0f);
  for (const auto* glow : {&FxBossBar, &FxTeamBar, &FxFansBar}) Alpha(*glow, 0.0f);
  // The offers stay invisible here; Ganancias fades them in later, and only for a hire that is
  // missing.
  Alpha(PanelAgenteContrato, 0.0f);
  Alpha(PanelEntrenadorContrato, 0.0f);
  ClosePanelAgente();
  ClosePanelEntrenador();
}

void PostPartidoGUI::MostrarValores() {
  const Partido& p = partido_;
  Relleno(BossBar, p.entrenadorAntes);
  Relleno(TeamBar, p.equipoAntes);
  Relleno(FansBar, p.fansAntes);
  // After a completed level the old fill belongs to the previous level. If the bar went from 0.8
  // to a new level's 0.1 it would run backwards and be painted as a loss; from 0 it climbs to 0.1.
  Relleno(LevelBar, p.levelCompletado ? 0.0f : p.levelAntes);
  Relleno(EnergiaBar, EnergiaInicial / 100.0f);
  Texto(LabelEnergia, Porcentaje(EnergiaInicial));
  for (const auto* label : {&LabelExperiencia, &LabelChances, &LabelGoles, &LabelAsistencias, &LabelPases,
                            &LabelCalificacion, &LabelBoss, &LabelTeam, &LabelFans})
    Texto(*label, "0");
  Texto(iNivel, Entero(p.nivel));
  if (Escudo) Escudo->SpriteName(std::string(NivelGUI::GetSpriteEscudo(p.nivel)));

  Texto(LabelSueldo, Entero(p.sueldo));
  // Shows the coins with the count behind them, for example "300 (2)" for two goals.
  Texto(LabelBonusGol, Entero(p.bonoGoles) + " (" + Entero(p.goles) + ")");
  Texto(LabelAsistencia, Entero(p.bonoAsistencia) + " (" + Entero(p.asistencias) + ")");
  Texto(LabelPatrocinador, Entero(p.patrocinio));
  Texto(LabelTotal, Entero(p.total));
  Texto(LabelAgenteSueldo, Parte(p.agente, p.agenteSueldo));
  // The agent's row reads "+" and the share only if there is an agent and something to take it
  // from; without goals it reads "0" and not "+0".
  Texto(LabelAgenteBonusGol, Parte(p.agente && p.goles > 0, p.agenteGoles));
  Texto(LabelAgenteAsistencia, Parte(p.agente && p.asistencias > 0, p.agenteAsistencia));
  Texto(LabelAgentePatrocinador, Parte(p.agente && p.agentePatrocinio > 0, p.agentePatrocinio));
  Texto(LabelDescanso, Porcentaje(iEnergyRestDay));
  Texto(LabelEntrenadorDescanso, Porcentaje(iEnergyTrainer));
  Texto(LabelPropiedades, Porcentaje(iEnergyLujo));
  Texto(LabelEnergiaGanada, "0");

  // Must follow the main bars, whose fills it copies. Equal fills hide the change bar behind its
  // main bar. On a gain it later jumps ahead to the target, and on a loss it stays here while the
  // main bar retreats, which leaves the difference visible.
  for (const auto& [change, bar] :
       {std::pair{&BossBarChange, &BossBar}, std::pair{&TeamBarChange, &TeamBar},
        std::pair{&FansBarChange, &FansBar}, std::pair{&LevelBarChange, &LevelBar},
        std::pair{&EnegiaBarChange, &EnergiaBar}})
    Relleno(*change, Relleno(*bar));
}

// --- The rating page ---

platform::Routine PostPartidoGUI::Animacion() {
  co_await platform::WaitForSeconds{1.0f};
  const std::array<std::pair<Handle<GameObject>*, Handle<UILabel>*>, 4> estadisticas = {{
      {&FxSpermaChances, &LabelChances},
      {&FxSpermaGoal, &LabelGoles},
      {&FxSpermaAsist, &LabelAsistencias},
      {&FxSpermaPases, &LabelPases},
  }};
  const std::array<int, 4> valores = {partido_.chances, partido_.goles, partido_.asistencias, partido_.pases};
  // The four statistics are counted one after another. Three goals show 1, 2 and 3 at 0.05 second
  // steps and then hold for 0.25; a zero skips the inner loop and keeps its "0".
  for (std::size_t i = 0; i < estadisticas.size(); ++i) {
    Efecto(*estadisticas[i].first);
    Reproducir(*estadisticas[i].second);
    Texto(*estadisticas[i].second, "0");
    for (int shown = 1; shown <= valores[i]; ++shown) {
      co_await platform::WaitForSeconds{0.05f};
      Texto(*estadisticas[i].second, Entero(shown));
      Sonar(sound_, &SoundMNG::SoundPuntos);
    }
    // A zero holds a little shorter than a count that just ended.
    co_await platform::WaitForSeconds{valores[i] > 0 ? 0.25f : 0.2f};
  }
  // The blocks move aside, the rating grows and the central separator shrinks, all at the same
  // time.
  Reproducir(PanelEstadisticas);
  for (const Bloque& bloque : kBloques) Reproducir(this->*bloque.objeto);
  Reproducir(MatchRating);
  Reproducir(SeparadorCentral);
  // The chain continues in a new routine with its own handle. The handle must be stored, because
  // PararCalificacion can only stop what it has a handle for.
  subidaNotaFinal_ = StartRoutine(SubidaNotaFinal());
}

platform::Routine PostPartidoGUI::SubidaNotaFinal() {
  co_await platform::WaitForSeconds{0.5f};
  Reproducir(LabelCalificacion);
  const float rating = partido_.calificacion;
  // At most 10.0 and a step past it, whatever the record says.
  const auto sigue = [&](int i) { return i <= 101 && static_cast<float>(i - 1) < 10.0f * rating; };
  // Counts in tenths. A rating of 6.0 shows 0.0 to 6.0, as step 60 passes with 59 < 60 and step 61
  // fails with 60 < 60. The tick sounds on every third step except the last, so step 60 is silent
  // although it divides by 3.
  for (int i = 0; sigue(i); ++i) {
    Texto(LabelCalificacion, UnDecimal(static_cast<float>(i) / 10.0f));
    co_await platform::WaitForSeconds{0.02f};
    if (i % 3 == 0 && sigue(i + 1)) Sonar(sound_, &SoundMNG::SoundPuntos);
  }
  // A rating between two tenths makes the count end on the tenth above it: 7.25 counts to 7.3, and
  // is then replaced by its rounded text, "7.2".
  Texto(LabelCalificacion, UnDecimal(rating));
  if (rating == 10.0f) {
    Sonar(sound_, &SoundMNG::SoundGolFavor);
    Efecto(FxEstrellasRating);
  }
  co_await platform::WaitForSeconds{0.9f};
  subidaRelaciones_ = StartRoutine(SubidaRelaciones());
}

platform::Routine PostPartidoGUI::SubidaRelaciones() {
  // One row per relation, so boss, team and fans share the same steps. Target is the fill to
  // reach, from 0 to 1, and final is the change printed in the label.
  struct Relacion {
    Handle<UISprite>* bar;
    Handle<UISprite>* change;
    Handle<UILabel>* label;
    Handle<GameObject>* glow;
    float target, final;
  };
  const std::array<Relacion, 3> relaciones = {{
      {&BossBar, &BossBarChange, &LabelBoss, &FxBossBar, Entrenador, BossFinal},
      {&TeamBar, &TeamBarChange, &LabelTeam, &FxTeamBar, Equipo, TeamFinal},
      {&FansBar, &FansBarChange, &LabelFans, &FxFansBar, Fans, FansFinal},
  }};
  for (const Relacion& r : relaciones) {
    // Compared before the bar moves, and kept for the whole row, since the glow must be played
    // back after the loop when both values are equal.
    const bool sube = r.target > Relleno(*r.bar);
    // On a gain the change bar jumps to the target and the main bar fills up to it. On a loss it
    // is left at the old fill, so the dark red part shows what was lost.
    if (sube) Relleno(*r.change, r.target);
    Tinte(*r.change, sube ? colorVerdeOcuro : colorRojoOscuro);
    Reproducir(*r.label);
    Texto(*r.label, Cambio(r.final));
    Sonar(sound_, &SoundMNG::SoundPuntos);
    if (sube) Brillo(*r.glow, true);
    // Comparing floats for equality works because MoveTowards ends exactly on the target instead
    // of stepping over it. The handle is tested on each pass, since a bar that disappears reads as
    // 0 and might never match.
    while (*r.bar && Relleno(*r.bar) != r.target) {
      // The step is taken once per frame but sized by the fixed step, so the speed follows the
      // frame rate. With a fixed step of 0.02 it is 0.006 a frame, and a bar going from 0.60 to
      // 0.66 needs about 10 frames.
      const float paso = 0.3f * GetEngine().Time().fixedStep;
      Relleno(*r.bar, platform::math::MoveTowards(Relleno(*r.bar), r.target, paso));
      co_await platform::NextFrame{};
    }
    if (sube) Brillo(*r.glow, false);
    co_await platform::WaitForSeconds{0.3f};
  }
  subidaNivel_ = StartRoutine(SubidaNivel());
}

platform::Routine PostPartidoGUI::SubidaNivel() {
  // Comes before the bar moves, so a waiting level-up opens as the bar starts and does not wait
  // for it to finish.
  NivelOAnuncio();
  // LevelBar was set to 0 by MostrarValores if the level was completed, so the new level's
  // progress counts as a rise here.
  const bool sube = Level > Relleno(LevelBar);
  if (sube) Relleno(LevelBarChange, Level);
  Tinte(LevelBarChange, sube ? colorVerdeOcuro : colorRojoOscuro);
  co_await platform::WaitForSeconds{0.25f};
  Reproducir(LabelExperiencia);
  Texto(LabelExperiencia, ConSigno(partido_.experiencia));
  while (LevelBar && Relleno(LevelBar) != Level) {
    const float paso = 0.5f * GetEngine().Time().fixedStep;
    Relleno(LevelBar, platform::math::MoveTowards(Relleno(LevelBar), Level, paso));
    co_await platform::NextFrame{};
  }
  // Until this line a click on continue skips the rating page; from here on it turns to the
  // earnings.
  bAnimations = false;
}

// Stops all four links of the chain, because a skip can arrive during any of them. The handles are
// cleared so that a later call does not refer to a routine that is over.
void PostPartidoGUI::PararCalificacion() {
  for (auto* routine : {&animacion_, &subidaNotaFinal_, &subidaRelaciones_, &subidaNivel_}) {
    StopRoutine(*routine);
    *routine = {};
  }
}

void PostPartidoGUI::SaltarTweensCalificacion() {
  // The same end state the tweens would reach: the rating at full size, the separator gone and the
  // blocks at their second position.
  Escala(MatchRating, 1.0f);
  Escala(SeparadorCentral, 0.0f);
  for (const Bloque& bloque : kBloques) Lugar(this->*bloque.objeto, bloque.fin);
  Texto(LabelChances, Entero(partido_.chances));
  Texto(LabelGoles, Entero(partido_.goles));
  Texto(LabelAsistencias, Entero(partido_.asistencias));
  Texto(LabelPases, Entero(partido_.pases));
  Texto(LabelCalificacion, UnDecimal(partido_.calificacion));
  if (partido_.calificacion == 10.0f) {
    Sonar(sound_, &SoundMNG::SoundGolFavor);
    Efecto(FxEstrellasRating);
  }
  // The change bars read the bars where the animation left them, before they jump.
  for (auto [bar, change, label, target, final] :
       {std::tuple{&BossBar, &BossBarChange, &LabelBoss, Entrenador, BossFinal},
        std::tuple{&TeamBar, &TeamBarChange, &LabelTeam, Equipo, TeamFinal},
        std::tuple{&FansBar, &FansBarChange, &LabelFans, Fans, FansFinal},
        std::tuple{&LevelBar, &LevelBarChange, &LabelExperiencia, Level, 0.0f}}) {
    // Depends on where the skip caught the bar. Halfway from 0.4 to 0.6 it stands at 0.5, still
    // counts as a rise, and both bars go to 0.6. On a loss the change bar keeps its old fill and
    // stays visible behind.
    const bool sube = target > Relleno(*bar);
    if (sube) Relleno(*change, target);
    Tinte(*change, sube ? colorVerdeOcuro : colorRojoOscuro);
    Relleno(*bar, target);
    if (label != &LabelExperiencia) Texto(*label, Cambio(final));
  }
  for (const auto* glow : {&FxBossBar, &FxTeamBar, &FxFansBar}) Alpha(*glow, 0.0f);
  Texto(LabelExperiencia, ConSigno(partido_.experiencia));
}

// --- The earnings page ---

void PostPartidoGUI::PasarPagina() {
  // Both pages move by the same offset: the rating page goes from the origin to (-2896.165,
  // -35.86) while the earnings page comes from the opposite point to the origin, so they travel as
  // one strip.
  for (auto [page, to] : {std::pair{&PanelMatchStats, kPaginaRating - kPaginaRewards},
                          std::pair{&PanelRewards, kPaginaRating}}) {
    if (!*page) continue;
    platform::Tween::Begin<platform::TweenPosition>(**page, kPasarPagina, to)
        .Easing(platform::Ease::InOutCubic);
  }
}

// The handle is kept for PararGanancias, which a skip and the next ResetTweens use to stop the
// rows.
void PostPartidoGUI::EmpezarGanancias() { ganancias_ = StartRoutine(Ganancias()); }

void PostPartidoGUI::PararGanancias() {
  StopRoutine(ganancias_);
  ganancias_ = {};
}

platform::Routine PostPartidoGUI::Ganancias() {
  // While this is set, a click on continue jumps to the end of the page instead of leaving the
  // screen.
  bAnimacionesMonedas = true;
  co_await platform::WaitForSeconds{0.8f};
  // OnContinuarClick disabled the button for the page turn. It is given back before the first row,
  // so the rows can be skipped.
  ActivarBotonContinuar();
  // All eight rows pop in, those reading "0" included, which takes 1.6 seconds at 0.2 each.
  for (auto fila : kFilasMonedas) {
    Reproducir(this->*fila);
    Sonar(sound_, &SoundMNG::SoundAcertar);
    co_await platform::WaitForSeconds{0.2f};
  }
  Reproducir(TwTotal);
  Sonar(sound_, &SoundMNG::SoundCoin3);
  // Without an agent the contract offer fades in under the total, and the energy rows wait for it.
  // A missing manager counts as nobody hired.
  if (agente_ && agente_->hasAgente()) {
    co_await platform::WaitForSeconds{0.5f};
  } else {
    co_await platform::WaitForSeconds{0.2f};
    Reproducir(PanelAgenteContrato);
    co_await platform::WaitForSeconds{0.5f};
  }
  for (auto fila : kFilasEnergia) {
    Reproducir(this->*fila);
    Sonar(sound_, &SoundMNG::SoundAcertar);
    co_await platform::WaitForSeconds{0.2f};
  }
  // The trainer's offer follows the energy rows, as the agent's followed the coins.
  if (!entrenador_ || !entrenador_->hasTrainer()) {
    Reproducir(PanelEntrenadorContrato);
    co_await platform::WaitForSeconds{0.2f};
  }
  Reproducir(LabelEnergiaGanada);
  // Writes before it tests, so the last number is shown too: a gain of 35 shows "+0%" to "+35%"
  // over 35 waits, about 1.75 seconds. A gain of 0 or less writes "+0%" once and stops.
  for (int j = 0;; ++j) {
    Texto(LabelEnergiaGanada, Ganancia(j));
    if (j >= iEnergyGanada) break;
    co_await platform::WaitForSeconds{0.05f};
    if (j % 3 == 0) Sonar(sound_, &SoundMNG::SoundPuntos);
  }
  co_await platform::WaitForSeconds{0.08f};
  Sonar(sound_, &SoundMNG::SoundEnergiaUP3);
  // The green bar is set to the end value first, and the main bar then climbs into it.
  Relleno(EnegiaBarChange, EnergiaFinal / 100.0f);
  Tinte(EnegiaBarChange, colorVerdeOcuro);
  // Rises by one point every 0.03 seconds, and min keeps the last step from passing the end. From
  // 62 to 80 it takes 18 steps. If energy did not rise, the starting value is written once and the
  // loop ends.
  for (float energia = EnergiaInicial;; energia = std::min(energia + 1.0f, EnergiaFinal)) {
    Relleno(EnergiaBar, energia / 100.0f);
    Texto(LabelEnergia, Porcentaje(energia));
    if (!(energia < EnergiaFinal)) break;
    co_await platform::WaitForSeconds{0.03f};
  }
  bAnimations = false;
  // Cleared after the last bar has stopped; the next click on continue leaves the screen.
  bAnimacionesMonedas = false;
}

void PostPartidoGUI::SaltarTweensMonedas() {
  // Expects PararGanancias to have run, since a live routine would restart the rows' tweens.
  // Escala stops the tweens it finds, so a row caught in mid-pop also ends at full size.
  for (auto fila : kFilasMonedas) Escala(this->*fila, 1.0f);
  for (auto fila : kFilasEnergia) Escala(this->*fila, 1.0f);
  Escala(TwTotal, 1.0f);
  Escala(LabelEnergiaGanada, 1.0f);
  Texto(LabelEnergiaGanada, Ganancia(iEnergyGanada));
  Texto(LabelEnergia, Porcentaje(EnergiaFinal));
  Relleno(EnergiaBar, EnergiaFinal / 100.0f);
  Relleno(EnegiaBarChange, EnergiaFinal / 100.0f);
  // Brings in the offers the routine may not have reached. The conditions match those in
  // Ganancias, so a skipped page offers the same contracts as one watched to its end.
  if (!agente_ || !agente_->hasAgente()) Alpha(PanelAgenteContrato, 1.0f);
  if (!entrenador_ || !entrenador_->hasTrainer()) Alpha(PanelEntrenadorContrato, 1.0f);
}

// The video's 15 energy, already paid, counted into the bar and the gain; the bar stops at 100.
platform::Routine PostPartidoGUI::UpdateEnergyInterface() {
  // The cap applies to the bar and not to the gain. From 92 the bar stops at 100, while the gain
  // label still rises by the full 15.
  const float hasta = std::min(EnergiaFinal + static_cast<float>(kEnergiaVideo), 100.0f);
  for (;;) {
    const float ahora = static_cast<float>(GetEngine().Time().unscaledElapsed);
    // Progress from 0 to 1, taken from elapsed time rather than counted frames, so a slow frame
    // does not lengthen the animation. With 0.75 seconds, 0.375 gives 0.5. A duration of 0 goes
    // straight to the end and avoids the division.
    const float t = m_duration > 0.0f ? platform::math::Clamp01((ahora - m_startTime) / m_duration) : 1.0f;
    const float energia = EnergiaFinal + t * (hasta - EnergiaFinal);
    Relleno(EnergiaBar, energia / 100.0f);
    Texto(LabelEnergia, Porcentaje(energia));
    Texto(LabelEnergiaGanada, "+" + Porcentaje(m_from + t * (m_to - m_from)));
    // Tested after drawing, so the exact end values are on screen when the routine finishes.
    if (t >= 1.0f) break;
    co_await platform::NextFrame{};
  }
}

// Going through Alpha also stops a fade still running, which would otherwise make the box visible
// again.
void PostPartidoGUI::OcultarOfertas() {
  Alpha(PanelAgenteContrato, 0.0f);
  Alpha(PanelEntrenadorContrato, 0.0f);
}

// --- The contract boxes and the purchase panels ---

void PostPartidoGUI::VerificarAgenteEntrenador() {
  // What one contract box shows and the widgets it shows it with. The agent and trainer managers
  // have different methods, so their answers are gathered here first and one loop serves both.
  struct Caja {
    bool contratado;
    std::string_view clave;
    int jornadas;
    const char* nombre;  // the hire's name key, when it has one
    const char* sinContrato;
    Handle<GameObject>* box;
    Handle<UILabel>* labelNombre;
    Handle<UILabel>* labelJornadas;
    Handle<UISprite>* spriteJornadas;
    Handle<GameObject>* oferta;
  };
  AgentePersonalMNG* agente = agente_.Get();
  EntrenadorPersonalMNG* entrenador = entrenador_.Get();
  const bool hayAgente = agente && agente->hasAgente();
  const bool hayEntrenador = entrenador && entrenador->hasTrainer();
  // The managers are asked for a key and the matchdays left only when there is a hire, which also
  // covers a missing manager.
  const std::array<Caja, 2> cajas = {{
      {hayAgente, hayAgente ? std::string_view(agente->getCurrentAgente()) : std::string_view(),
       hayAgente ? agente->getCurrentAgenteRest() : 0,
       hayAgente ? NombreDe(kNombresAgente, agente->getCurrentAgente()) : nullptr, "Agente_Contrato",
       &BoxAgente, &LabelNombreAgente, &LabelJornadasAgente, &SpriteJornadasAgente, &PanelAgenteContrato},
      {hayEntrenador, hayEntrenador ? std::string_view(entrenador->getCurrentTrainer()) : std::string_view(),
       hayEntrenador ? entrenador->getCurrentTrainerRest() : 0,
       hayEntrenador ? NombreDe(kNombresEntrenador, entrenador->getCurrentTrainer()) : nullptr, "gettrainer",
       &BoxEntrenador, &LabelNombreEntrenador, &LabelJornadasEntrenador, &SpriteJornadasEntrenador,
       &PanelEntrenadorContrato},
  }};
  for (const Caja& caja : cajas) {
    UILabel* nombre = caja.labelNombre->Get();
    if (caja.contratado) {
      if (nombre) {
        // A known hire is shown through its localization key. One that is not in the name table is
        // shown by its raw key, so the label does not keep an old name.
        if (caja.nombre) {
          nombre->Key(caja.nombre);
        } else {
          nombre->Text(std::string(caja.clave));
        }
      }
      if (*caja.box) {
        // The pulse belongs to an empty box. Rewinding before switching the tweens off leaves the
        // box at its resting look instead of frozen halfway through a pulse.
        for (auto* tween : (*caja.box)->GetComponents<platform::Tween>()) {
          tween->PlayForward();
          tween->ResetToBeginning();
          tween->Enabled(false);
        }
      }
      Texto(*caja.labelJornadas, Entero(caja.jornadas));
      Tinte(*caja.spriteJornadas, caja.jornadas > 0 ? colorVerde : colorRojo);
      // The offer disappears as soon as somebody is hired, including right after a purchase made
      // from the earnings page.
      Alpha(*caja.oferta, 0.0f);
    } else {
      // Starts the pulse that invites a hire. The offer box is not touched here, since Ganancias
      // and the skip decide when it appears.
      if (*caja.box) platform::PlayTweens(**caja.box, true, 0, false);
      if (nombre) nombre->Key(caja.sinContrato);
      Tinte(*caja.spriteJornadas, colorRojo);
      Texto(*caja.labelJornadas, "+");
    }
  }
  // After a purchase the panel has nothing left to sell. The lock is removed with it, because an
  // agent opens it at any level, the same rule as in VerificarCandado.
  if (hayAgente) {
    ClosePanelAgente();
    if (CandadoAsistencias) CandadoAsistencias->SetActive(false);
  }
  if (hayEntrenador) ClosePanelEntrenador();
}

namespace {

// The store's prices and currency come with the store; until then the buttons read "Hire" alone.
void EtiquetasTienda(const Handle<GameObject>& panel, std::initializer_list<const char*> entradas) {
  if (!panel) return;
  // The entries passed in are the ones sold through the store. The amateur is missing from both
  // lists because it costs coins and its price label is filled by the caller. An entry that is not
  // found is skipped.
  for (const char* entrada : entradas) {
    GameObject* label = panel->FindChild(std::string(entrada) + "/Btn_Agente00/Label_Contratar", true);
    if (auto* text = label ? label->GetComponent<UILabel>() : nullptr) text->Key("Contratar");
  }
}

void Abrir(const Handle<GameObject>& panel) {
  if (!panel) return;
  // The panel is activated first, then its opening tweens are rewound, so it opens from the start
  // each time.
  panel->SetActive(true);
  for (auto* tween : panel->GetComponents<platform::Tween>()) {
    tween->PlayForward();
    tween->ResetToBeginning();
  }
}

}  // namespace

void PostPartidoGUI::OnClickAgente() {
  // With an agent already hired the click does nothing, so a second contract cannot be bought on
  // top from here.
  if (!agente_ || agente_->hasAgente()) return;
  // The price is read from the catalogue at each opening. If the entry is missing, the label keeps
  // its earlier text and the panel still opens.
  if (const Agente* amateur = agente_->dAgente().Find("amt_coach"))
    Texto(CompraAgenteAma, Entero(amateur->coste));
  EtiquetasTienda(PanelCompraAgente, {"Agente01", "Agente02"});
  Abrir(PanelCompraAgente);
}

void PostPartidoGUI::OnClickEntrenador() {
  if (!entrenador_ || entrenador_->hasTrainer()) return;
  // The leading :: is needed: inside this class the plain name means the float member with the
  // trainer relation and hides the type.
  if (const ::Entrenador* amateur = entrenador_->dEntrenador().Find("TrainAmateur"))
    Texto(CompraEntrenadorAma, Entero(amateur->coste));
  EtiquetasTienda(PanelCompraEntrenador, {"Entrenador01", "Entrenador02"});
  Abrir(PanelCompraEntrenador);
}

void PostPartidoGUI::ClosePanelAgente() {
  if (PanelCompraAgente) PanelCompraAgente->SetActive(false);
}

void PostPartidoGUI::ClosePanelEntrenador() {
  if (PanelCompraEntrenador) PanelCompraEntrenador->SetActive(false);
}

// Too few coins: the manager refuses and opens the not-enough-coins pop-up itself.
void PostPartidoGUI::ComprarAgente() {
  if (agente_) agente_->ComprarAgente("amt_coach");
  // Run whatever the outcome. After a purchase it fills the contract box, hides the offer and
  // closes the panel; after a refusal there is still no agent, so the panel stays open.
  VerificarAgenteEntrenador();
}

void PostPartidoGUI::ComprarEntrenador() {
  if (entrenador_) entrenador_->ComprarEntrenador("TrainAmateur");
  // Refreshes both boxes as after an agent's purchase, and closes the trainer's panel only if the
  // trainer was really hired.
  VerificarAgenteEntrenador();
}

namespace {

// Only writes a warning with the product's key: no coins are taken and nobody is hired, so the
// contract boxes need no refresh afterwards.
void CompraTienda(std::string_view producto) {
  platform::LogWarning("PostPartidoGUI: no store to buy '" + std::string(producto) + "' from");
}

}  // namespace

void PostPartidoGUI::Comprapro_coach() {
  // The panel closes before the request, so the player is back on the results page whatever
  // follows.
  ClosePanelAgente();
  CompraTienda("pro_coach");
}

void PostPartidoGUI::CompraAgenteGalactico() {
  ClosePanelAgente();
  CompraTienda("exp_coach");
}

void PostPartidoGUI::CompraEntrenadorPro() {
  ClosePanelEntrenador();
  CompraTienda("TrainPro");
}

void PostPartidoGUI::CompraEntrenadorGalactico() {
  ClosePanelEntrenador();
  CompraTienda("TrainExp");
}

void PostPartidoGUI::BindPresentacion() {
  // Takes the button on the object itself, unlike the binder in BindButtons, which also looks
  // through the children. The paths below must therefore lead to the button's own object. Missing
  // objects are skipped.
  const auto bind = [this](GameObject* object, void (PostPartidoGUI::*call)()) {
    if (auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr)
      button->AddAction(*this, [this, call] { (this->*call)(); });
  };
  // Yields null for an unassigned panel or a path that is not there, and bind accepts both.
  const auto child = [](const Handle<GameObject>& panel, const char* path) {
    return panel ? panel->FindChild(path, true) : nullptr;
  };
  // The contract box and the button inside its offer lead to the same handler, so the purchase
  // panel opens the same way from either.
  bind(BoxAgente.Get(), &PostPartidoGUI::OnClickAgente);
  bind(BoxEntrenador.Get(), &PostPartidoGUI::OnClickEntrenador);
  bind(child(PanelAgenteContrato, "Button_Contratar"), &PostPartidoGUI::OnClickAgente);
  bind(child(PanelEntrenadorContrato, "Button_Contratar"), &PostPartidoGUI::OnClickEntrenador);
  bind(child(PanelCompraAgente, "Button_Cerrar"), &PostPartidoGUI::ClosePanelAgente);
  // The buttons have the same name under all the entries, the trainers' included, so the entry's
  // folder in the path is what ties a button to its product.
  bind(child(PanelCompraAgente, "Agente00/Btn_Agente00"), &PostPartidoGUI::ComprarAgente);
  bind(child(PanelCompraAgente, "Agente01/Btn_Agente00"), &PostPartidoGUI::Comprapro_coach);
  bind(child(PanelCompraAgente, "Agente02/Btn_Agente00"), &PostPartidoGUI::CompraAgenteGalactico);
  bind(child(PanelCompraEntrenador, "Button_Cerrar"), &PostPartidoGUI::ClosePanelEntrenador);
  bind(child(PanelCompraEntrenador, "Entrenador00/Btn_Agente00"), &PostPartidoGUI::ComprarEntrenador);
  bind(child(PanelCompraEntrenador, "Entrenador01/Btn_Agente00"), &PostPartidoGUI::CompraEntrenadorPro);
  bind(child(PanelCompraEntrenador, "Entrenador02/Btn_Agente00"), &PostPartidoGUI::CompraEntrenadorGalactico);
}

void PostPartidoGUI::DescribePresentacion(platform::ComponentType<PostPartidoGUI>& type) {
  using G = PostPartidoGUI;
  // The names have to match what the scene uses, unusual spellings such as "EnegiaBarChange"
  // included; a widget added to the header also needs its entry here to be registered.
  type.Field("PanelCompraAgente", &G::PanelCompraAgente)
      .Field("PanelCompraEntrenador", &G::PanelCompraEntrenador)
      .Field("PanelMatchStats", &G::PanelMatchStats)
      .Field("PanelRewards", &G::PanelRewards)
      .Field("PanelEstadisticas", &G::PanelEstadisticas)
      .Field("MatchRating", &G::MatchRating)
      .Field("SeparadorCentral", &G::SeparadorCentral)
      .Field("ChancesGoal", &G::ChancesGoal)
      .Field("TweenGoles", &G::TweenGoles)
      .Field("SeparadorChancesGoal", &G::SeparadorChancesGoal)
      .Field("AsistPases", &G::AsistPases)
      .Field("TweenAsistencia", &G::TweenAsistencia)
      .Field("SeparadorAsistPases", &G::SeparadorAsistPases)
      .Field("FxSpermaChances", &G::FxSpermaChances)
      .Field("FxSpermaGoal", &G::FxSpermaGoal)
      .Field("FxSpermaAsist", &G::FxSpermaAsist)
      .Field("FxSpermaPases", &G::FxSpermaPases)
      .Field("FxEstrellasRating", &G::FxEstrellasRating)
      .Field("FxBossBar", &G::FxBossBar)
      .Field("FxTeamBar", &G::FxTeamBar)
      .Field("FxFansBar", &G::FxFansBar)
      .Field("LabelChances", &G::LabelChances)
      .Field("LabelGoles", &G::LabelGoles)
      .Field("LabelAsistencias", &G::LabelAsistencias)
      .Field("LabelPases", &G::LabelPases)
      .Field("LabelCalificacion", &G::LabelCalificacion)
      .Field("LabelBoss", &G::LabelBoss)
      .Field("LabelTeam", &G::LabelTeam)
      .Field("LabelFans", &G::LabelFans)
      .Field("LabelExperiencia", &G::LabelExperiencia)
      .Field("BossBar", &G::BossBar)
      .Field("TeamBar", &G::TeamBar)
      .Field("FansBar", &G::FansBar)
      .Field("LevelBar", &G::LevelBar)
      .Field("EnergiaBar", &G::EnergiaBar)
      .Field("BossBarChange", &G::BossBarChange)
      .Field("TeamBarChange", &G::TeamBarChange)
      .Field("FansBarChange", &G::FansBarChange)
      .Field("LevelBarChange", &G::LevelBarChange)
      .Field("EnegiaBarChange", &G::EnegiaBarChange)
      .Field("TwSueldo", &G::TwSueldo)
      .Field("TwAgenteSueldo", &G::TwAgenteSueldo)
      .Field("TwBonusGol", &G::TwBonusGol)
      .Field("TwAgenteBonusGol", &G::TwAgenteBonusGol)
      .Field("TwAsistencia", &G::TwAsistencia)
      .Field("TwAgenteAsistencia", &G::TwAgenteAsistencia)
      .Field("TwPatrocinador", &G::TwPatrocinador)
      .Field("TwAgentePatrocinador", &G::TwAgentePatrocinador)
      .Field("TwTotal", &G::TwTotal)
      .Field("TwDescanso", &G::TwDescanso)
      .Field("TwEntrenadorDescanso", &G::TwEntrenadorDescanso)
      .Field("TwPropiedades", &G::TwPropiedades)
      .Field("LabelSueldo", &G::LabelSueldo)
      .Field("LabelAgenteSueldo", &G::LabelAgenteSueldo)
      .Field("LabelBonusGol", &G::LabelBonusGol)
      .Field("LabelAgenteBonusGol", &G::LabelAgenteBonusGol)
      .Field("LabelAsistencia", &G::LabelAsistencia)
      .Field("LabelAgenteAsistencia", &G::LabelAgenteAsistencia)
      .Field("LabelPatrocinador", &G::LabelPatrocinador)
      .Field("LabelAgentePatrocinador", &G::LabelAgentePatrocinador)
      .Field("LabelTotal", &G::LabelTotal)
      .Field("LabelDescanso", &G::LabelDescanso)
      .Field("LabelEntrenadorDescanso", &G::LabelEntrenadorDescanso)
      .Field("LabelPropiedades", &G::LabelPropiedades)
      .Field("LabelEnergiaGanada", &G::LabelEnergiaGanada)
      .Field("LabelEnergia", &G::LabelEnergia)
      .Field("BoxAgente", &G::BoxAgente)
      .Field("BoxEntrenador", &G::BoxEntrenador)
      .Field("PanelAgenteContrato", &G::PanelAgenteContrato)
      .Field("PanelEntrenadorContrato", &G::PanelEntrenadorContrato)
      .Field("LabelNombreAgente", &G::LabelNombreAgente)
      .Field("LabelJornadasAgente", &G::LabelJornadasAgente)
      .Field("LabelNombreEntrenador", &G::LabelNombreEntrenador)
      .Field("LabelJornadasEntrenador", &G::LabelJornadasEntrenador)
      .Field("CompraAgenteAma", &G::CompraAgenteAma)
      .Field("CompraEntrenadorAma", &G::CompraEntrenadorAma)
      .Field("SpriteJornadasAgente", &G::SpriteJornadasAgente)
      .Field("SpriteJornadasEntrenador", &G::SpriteJornadasEntrenador);
}
