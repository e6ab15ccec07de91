// The match screen's map, the two sides' kits and the comparison cards, and the two texts about the
// competition: its title and the line about the next stage.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "career/ItemsMNG.h"
#include "career/SuperManager.h"
#include "foundation/CamisetaPlana.h"
#include "foundation/Data.h"
#include "foundation/EscudoNivel.h"
#include "foundation/MapaMundi.h"
#include "foundation/PlayerMNG.h"
#include "match/DificultyMNG.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"

namespace {

// The two preview footballers stand either side of the map on our canvas, the home side left; the
// height is the panel's own.
constexpr float kXJugadorIzquierda = -205.0f;
constexpr float kXJugadorDerecha = 205.0f;
// The shirt numbers there are textures for; the rival's footballer is never the keeper, number 1.
constexpr int kDorsalMinimo = 1;
// Both ends are inclusive. The player's stored number is clamped into this range before a texture
// is looked up, so widening it needs a number texture for every added value.
constexpr int kDorsalMaximo = 11;
constexpr int kDorsalRivalMinimo = 2;

bool MismoColor(const platform::Color& a, const platform::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Dresses a flat preview footballer in a side's kit and a shirt number ("NumeroAmigo" or
// "NumeroEnemigo" and the number name the number's shared material).
void VestirJugador(platform::GameObject* jugador, std::shared_ptr<platform::Material> kit,
                   std::string_view numeros, int dorsal) {
  platform::GameObject* equipacion =
      jugador ? jugador->FindChild(CamisetaPlana::kRutaEquipacion, true) : nullptr;
  auto* camiseta = equipacion ? equipacion->GetComponent<CamisetaPlana>() : nullptr;
  // One check covers three cases: no footballer, no kit child under it, or a child without the
  // component. The helpers above pass nullptr along, so nothing is dereferenced before this point.
  if (!camiseta) {
    platform::LogError("PartidoGUI: a preview footballer has no kit to dress");
    return;
  }
  // The material is looked up by prefix plus number, so "NumeroAmigo" with 7 asks for
  // "NumeroAmigo7". The two prefixes keep the sides on separate materials even when both wear the
  // same number.
  auto material = platform::Resources::Current().GetMaterial(std::string(numeros) + std::to_string(dorsal));
  material->SetTexture(CamisetaPlana::kTexturaNumero, CamisetaPlana::TexturaDorsal(dorsal));
  camiseta->SetMaterial(std::move(kit));
  camiseta->SetMaterialNumero(std::move(material));
}

// Passes a null object through as a null component, so a lookup by path can be nested straight
// inside it and the caller tests one pointer.
template <class T>
T* En(platform::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// The shirt texture of a kit type; a type without one leaves the pattern empty.
std::shared_ptr<const platform::Texture> TexturaKit(
    const std::vector<std::shared_ptr<const platform::Texture>>& texturas, std::string_view kitType) {
  // Empty slots in the list are skipped, and the first texture whose name equals the kit type
  // wins. The match is exact, so a difference in case counts as no texture.
  for (const auto& textura : texturas) {
    if (textura && textura->name == kitType) return textura;
  }
  platform::LogWarning("PartidoGUI: no shirt texture for the kit type '" +
                       platform::text::Printable(kitType) + "'");
  return nullptr;
}

// Writes one whole kit into a side's material: body, pattern and shorts colours come together from
// either the first or the alternate set, while the pattern texture is the same for both. The
// material is shared, so whatever wears it changes at once.
void Vestir(platform::Material& material, const Equipo& equipo, bool alternativa,
            const std::vector<std::shared_ptr<const platform::Texture>>& texturas) {
  material.SetColor(CamisetaPlana::kColorCuerpo, alternativa ? equipo.colorShirt1Aux : equipo.colorShirt1);
  material.SetColor(CamisetaPlana::kColorDibujo, alternativa ? equipo.colorShirt2Aux : equipo.colorShirt2);
  material.SetColor(CamisetaPlana::kColorPantalon, alternativa ? equipo.colorShortAux : equipo.colorShort);
  material.SetTexture(CamisetaPlana::kTexturaDibujo, TexturaKit(texturas, equipo.kitType));
}

// A side wearing its alternate kit goes back to the first one, and the other way round.
void AlternarEquipacion(platform::Material* material, const Equipo* lado,
                        const std::vector<std::shared_ptr<const platform::Texture>>& texturas) {
  if (!material || !lado) return;
  // No flag says which kit is on; it is read back from the pattern colour in the material. Code
  // that writes this colour by any route other than Vestir would therefore upset the swap. A
  // material with no such colour counts as wearing the first kit, so it gets the alternate.
  const auto dibujo = material->GetColor(CamisetaPlana::kColorDibujo);
  const bool llevaAlternativa = dibujo && MismoColor(*dibujo, lado->colorShirt2Aux);
  Vestir(*material, *lado, !llevaAlternativa, texturas);
}

// One side's numbers on its comparison card.
struct Fuerza {
  // The field order matters: the player's values are filled in by position as level, training,
  // equipment and overall, so reordering these would silently put numbers under the wrong
  // headings.
  int nivel = 0;
  int entrenamiento = 0;
  int equipamiento = 0;
  int overall = 0;
};

// Finds a widget on a card and logs when the card or the path is not there. Callers get nullptr
// and skip just that widget, so a renamed child costs one number or arrow and not the whole card.
platform::GameObject* Parte(platform::GameObject* tarjeta, std::string_view path) {
  platform::GameObject* parte = tarjeta ? tarjeta->FindChild(path, true) : nullptr;
  if (!parte) platform::LogError("PartidoGUI: a comparison card has no '" + std::string(path) + "'");
  return parte;
}

void Texto(platform::GameObject* tarjeta, std::string_view path, int valor) {
  if (auto* label = En<platform::UILabel>(Parte(tarjeta, path))) label->Text(std::to_string(valor));
}

void Rellenar(platform::GameObject* tarjeta, const Fuerza& fuerza) {
  Texto(tarjeta, "Container_Overall/Label_Num", fuerza.overall);
  Texto(tarjeta, "Nivel/Label_NivelNumero", fuerza.nivel);
  Texto(tarjeta, "Entrenamiento/Label_EntrenamientoNumero", fuerza.entrenamiento);
  Texto(tarjeta, "Equipamiento/Label_EquipamientoNumero", fuerza.equipamiento);
  if (auto* escudo = En<platform::UISprite>(Parte(tarjeta, "Nivel/Sprite_EscudoNivel"))) {
    escudo->SpriteName(std::string(SpriteEscudoNivel(fuerza.nivel)));
  }
}

// The arrows of one value on both cards: the higher side's up in green, the lower side's turned
// down in red; equal values show neither.
void Flechas(platform::GameObject* jugador, platform::GameObject* rival, std::string_view path,
             int delJugador, int delRival) {
  // Each side is paired with its own lead over the other, so one loop serves both cards. With 7
  // against 5 the player's card gets 2 and the rival's -2: green upright for the first, red
  // flipped for the second.
  const std::array<std::pair<platform::GameObject*, int>, 2> lados = {
      {{jugador, delJugador - delRival}, {rival, delRival - delJugador}}};
  for (const auto& [tarjeta, ventaja] : lados) {
    platform::GameObject* flecha = Parte(tarjeta, path);
    auto* sprite = En<platform::UISprite>(flecha);
    if (!sprite) continue;
    // A lead of zero hides the arrow here. The two lines below then still give it the red, flipped
    // look, which does not show while it is inactive.
    flecha->SetActive(ventaja != 0);
    sprite->Tint(ventaja > 0 ? PartidoGUI::colorVerde : PartidoGUI::colorRojo);
    sprite->Flipped(ventaja > 0 ? platform::UISprite::Flip::Nothing : platform::UISprite::Flip::Vertically);
  }
}

void ColorOverall(platform::GameObject* tarjeta, const platform::Color& color) {
  if (auto* base = En<platform::UISprite>(Parte(tarjeta, "Container_Overall/Base"))) base->Tint(color);
}

}  // namespace

// ---- Helpers the whole screen uses ----

const Equipo* PartidoGUI::EquipoMostrado(std::string_view idEquipo) const {
  // Two lookups: the id finds the slot's record, and that record's idFicticia finds the team whose
  // name and colours are displayed. A failure at either step gives nullptr.
  const Equipo* slot = data_ ? data_->dEquipos.Find(idEquipo) : nullptr;
  const Equipo* shown = slot ? data_->dEquipos.Find(slot->idFicticia) : nullptr;
  // The insert succeeds just the first time an id is seen, which keeps a repeated call from
  // flooding the log. ColoresPosciones shares this set, so an id reported there stays quiet here,
  // and the reverse.
  if (!shown && equiposSinRegistro_.emplace(idEquipo).second) {
    platform::LogError("PartidoGUI: no team to show for '" + platform::text::Printable(idEquipo) + "'");
  }
  return shown;
}

platform::GameObject* PartidoGUI::Hijo(const platform::Handle<platform::GameObject>& panel,
                                       std::string_view path) const {
  // The quiet counterpart of Parte: an unset panel or an absent child gives nullptr with no log,
  // and the caller decides whether that matters.
  return panel ? panel->FindChild(path, true) : nullptr;
}

// ---- The map and the comparison step ----

void PartidoGUI::ShowPartidoMapa() {
  if (!calendario_ || !partido_) return;
  // From the third matchday on an interstitial would show here; it arrives with the advert service.
  // The map container starts unmoved. The pin and the locators are children of the map itself, so
  // they travel with the container without being moved under the pin.
  if (PosicionMapa) {
    for (platform::Tween* tween : PosicionMapa->GetComponents<platform::Tween>()) {
      if (tween->Group() == 0) tween->ResetToBeginning();
    }
  }
  bPrepartido = false;
  partido_->iMatchMinute = 0;
  Show(PanelRanking, false);
  for (const auto* panel : {&PanelMarcador, &PanelJugadasTiempo, &PanelTiempo, &PanelJugadores,
                            &PanelFuerzaJugador1, &PanelFuerzaJugador2}) {
    Show(*panel, true);
  }
  // Has to come before SetInfoFuerzaEquipos, which reads the rival's level, training and equipment
  // from this same manager to fill the cards.
  if (DificultyMNG* dificultad = DificultyMNG::Instance()) dificultad->Calculate();
  SetInfoFuerzaEquipos();
  Show(PanelInfoPartidos, false);
  SeteoLocalizacion();  // also drops the pin with its own tweens
  if (PosicionMapa) platform::PlayTweens(*PosicionMapa, true, 0, false);
  MostrarSoloContinuar("Button_Continue_02");
  const bool local = calendario_->IsLocal();
  partido_->MiEquipoLocal = local;

  // JugadorTeam1 is the player's own side both at home and away, so the figures change places: own
  // figure at -205 at home and at 205 away. The strength cards work the other way, staying put
  // while their contents swap.
  platform::GameObject* propio = Hijo(PanelJugadores, "JugadorTeam1");
  platform::GameObject* rival = Hijo(PanelJugadores, "JugadorTeam2");
  const auto colocar = [](platform::GameObject* jugador, float x) {
    if (!jugador) return;
    platform::Vector3 at = jugador->GetTransform().LocalPosition();
    at.x = x;
    jugador->GetTransform().LocalPosition(at);
  };
  colocar(propio, local ? kXJugadorIzquierda : kXJugadorDerecha);
  colocar(rival, local ? kXJugadorDerecha : kXJugadorIzquierda);
  const auto& prefs = platform::Preferences::Current();
  // With no stored number the player wears 1. The clamp below also pulls stray values in, so 0
  // becomes 1 and 25 becomes 11, and the texture lookup stays in range.
  const int dorsal = prefs.HasKey("NumeroCamiseta") ? prefs.GetInt("NumeroCamiseta") : kDorsalMinimo;
  VestirJugador(propio, MatAmigo, "NumeroAmigo", std::clamp(dorsal, kDorsalMinimo, kDorsalMaximo));
  // The rival's number is drawn again on every showing of the map and is not compared with the
  // player's, so both may wear the same one.
  VestirJugador(rival, MatEnemigo, "NumeroEnemigo",
                platform::Random::IntInclusive(kDorsalRivalMinimo, kDorsalMaximo));
}

void PartidoGUI::SeteoLocalizacion() {
  // Reads the screen's own idEquipoLocal and not the calendar's, so that field must hold the home
  // side before the map is shown.
  if (Mapa) Mapa->SeteoLocalizacion(idEquipoLocal);
  ColoresPosciones();
}

void PartidoGUI::ColoresPosciones() {
  // Takes the slot's own record, without the idFicticia step of EquipoMostrado, because the
  // continent wanted is the one on the home slot itself.
  const Equipo* local = data_ ? data_->dEquipos.Find(idEquipoLocal) : nullptr;
  if (!local) {
    if (equiposSinRegistro_.emplace(idEquipoLocal).second) {
      platform::LogError("PartidoGUI: the home side '" + platform::text::Printable(idEquipoLocal) +
                         "' is not in the world data");
    }
    return;
  }
  if (Mapa) Mapa->ColoresPosciones(local->idContinente);
}

// ---- Kits ----

void PartidoGUI::SetEquipaciones() {
  if (!calendario_ || !data_ || !MatAmigo || !MatEnemigo) return;
  const bool local = calendario_->IsLocal();
  // MatAmigo follows the player's side and not the home side, so the two materials trade roles
  // when he plays away. From here on the code can think in home and away alone.
  platform::Material& deLocal = local ? *MatAmigo : *MatEnemigo;
  platform::Material& deVisitante = local ? *MatEnemigo : *MatAmigo;
  const std::string idLocal = calendario_->IdEquipoLocal(), idVisitante = calendario_->IdEquipoVisitante();
  const Equipo* mostradoLocal = EquipoMostrado(idLocal);
  const Equipo* mostradoVisitante = EquipoMostrado(idVisitante);
  if (mostradoLocal) Vestir(deLocal, *mostradoLocal, false, ListEquipaciones);
  // The home side is already dressed by now and keeps its kit; the away material simply stays as
  // it was.
  if (!mostradoVisitante) return;
  // The player's own team is compared as it is, the other side as it is shown.
  const Equipo* nombreLocal = local ? data_->dEquipos.Find(idLocal) : mostradoLocal;
  const Equipo* nombreVisitante = local ? mostradoVisitante : data_->dEquipos.Find(idVisitante);
  // The home side keeps its first kit and the away side gives way when both records carry the same
  // nameColor. If either record is not found there is nothing to compare, and the away side wears
  // its first kit.
  const bool alternativa =
      nombreLocal && nombreVisitante && nombreLocal->nameColor == nombreVisitante->nameColor;
  Vestir(deVisitante, *mostradoVisitante, alternativa, ListEquipaciones);
}

void PartidoGUI::IntercambiarEquipacion() {
  if (!calendario_) return;
  // Acts on the away side, whose material is MatEnemigo when the player is at home. ChangeColor is
  // the same swap for the home side, with the materials the other way round.
  const auto& material = calendario_->IsLocal() ? MatEnemigo : MatAmigo;
  AlternarEquipacion(material.get(), EquipoMostrado(calendario_->IdEquipoVisitante()), ListEquipaciones);
}

void PartidoGUI::ChangeColor() {
  if (!calendario_) return;
  const auto& material = calendario_->IsLocal() ? MatAmigo : MatEnemigo;
  AlternarEquipacion(material.get(), EquipoMostrado(calendario_->IdEquipoLocal()), ListEquipaciones);
}

// ---- The comparison cards ----

void PartidoGUI::SetInfoFuerzaEquipos() {
  const DificultyMNG* dificultad = DificultyMNG::Instance();
  if (!calendario_ || !superManager_ || !items_ || !player_ || !dificultad) {
    platform::LogError("PartidoGUI: the comparison has no managers to read");
    return;
  }
  // Card 1 belongs to the home side and card 2 to the away side. From here the code speaks of
  // player and rival, so the rest need not ask who is at home.
  const bool local = calendario_->IsLocal();
  platform::GameObject* jugador = (local ? PanelFuerzaJugador1 : PanelFuerzaJugador2).Get();
  platform::GameObject* rival = (local ? PanelFuerzaJugador2 : PanelFuerzaJugador1).Get();
  // Both cards are set explicitly, since the same panel can be the player's in one match and the
  // rival's in the next.
  for (const char* parte : {"BotonBotas", "FondoNombre"}) {
    if (platform::GameObject* propia = Parte(jugador, parte)) propia->SetActive(true);
    if (platform::GameObject* ajena = Parte(rival, parte)) ajena->SetActive(false);
  }
  if (auto* nombre = En<platform::UILabel>(Parte(jugador, "FondoNombre/Label_Nombre"))) {
    nombre->Text(player_->playername);
  }

  const Fuerza propia{superManager_->Level, superManager_->forma, items_->getEquipmentPower(),
                      platform::math::RoundHalfEvenToInt(superManager_->GetTotalStrength())};
  Fuerza ajena;
  // Rounding goes to the nearest whole number with halves to the even one, so 2.5 shows as 2 and
  // 3.5 as 4. Comparisons and arrows use these rounded values, so they agree with the numbers on
  // the card.
  ajena.nivel = platform::math::RoundHalfEvenToInt(dificultad->rival_level);
  ajena.entrenamiento = platform::math::RoundHalfEvenToInt(dificultad->rival_training);
  ajena.equipamiento = platform::math::RoundHalfEvenToInt(dificultad->rival_equip);
  // Level counts five times as much as training or equipment. Level 4, training 10 and equipment 7
  // give 20 + 10 + 7 = 37, and 37 / 3 is about 12.33, shown as 12. The float divisor matters:
  // integer division would drop the fraction before rounding.
  ajena.overall = platform::math::RoundHalfEvenToInt(
      static_cast<float>(ajena.nivel * 5 + ajena.entrenamiento + ajena.equipamiento) / 3.0f);
  Rellenar(jugador, propia);
  Rellenar(rival, ajena);

  // Hidden first and shown again just in the branch where the rival's overall is higher, so a
  // message left from an earlier match does not stay on a win or a tie.
  Show(PanelMensajeRival, false);
  if (propia.overall > ajena.overall) {
    ColorOverall(jugador, colorOverallGreen);
    ColorOverall(rival, colorOverallRed);
  } else if (propia.overall < ajena.overall) {
    ColorOverall(jugador, colorOverallRed);
    ColorOverall(rival, colorOverallGreen);
    Show(PanelMensajeRival, true);
  } else {
    ColorOverall(jugador, colorOverallBlue);
    ColorOverall(rival, colorOverallBlue);
  }
  Flechas(jugador, rival, "Nivel/Sprite_FlechaNivel", propia.nivel, ajena.nivel);
  Flechas(jugador, rival, "Entrenamiento/Sprite_FlechaEntrenamiento", propia.entrenamiento,
          ajena.entrenamiento);
  Flechas(jugador, rival, "Equipamiento/Sprite_FlechaEquipamiento", propia.equipamiento, ajena.equipamiento);

  // Better boots are the way to catch a rival with more equipment: the icon pulses.
  auto* pulso = En<platform::TweenScale>(Parte(jugador, "BotonBotas/Sprite_Bota"));
  if (pulso && propia.equipamiento != ajena.equipamiento) {
    const bool pulsar = ajena.equipamiento > propia.equipamiento;
    if (!pulsar) pulso->ResetToBeginning();  // the icon rests at its own size
    pulso->Enabled(pulsar);
  }
}

// ---- The competition texts ----

std::string PartidoGUI::DescriptionCompetition() const {
  // An empty group id stands for a friendly, which has no stage to describe;
  // DescriptionMatchToNextStage returns an empty text for the same case.
  if (idGrupoToRanking.empty()) return platform::Localization::Current().Get("amistoso");
  return data_ ? data_->DescriptionOfStage(idGrupoToRanking) : std::string();
}

std::string PartidoGUI::DescriptionMatchToNextStage() const {
  if (idGrupoToRanking.empty() || !data_ || !calendario_) return {};
  const std::string etapa = data_->DescriptionNextStage(idGrupoToRanking, calendario_->MiEquipoId());
  if (etapa.empty()) return {};
  // Counts the matches of this group still to be played, leaving friendlies out. With six such
  // matches and four played the result is 2 and the text is "partidospara"; at 0 it switches to
  // "nuevafase".
  const auto quedan = std::count_if(calendario_->lEncuentros.begin(), calendario_->lEncuentros.end(),
                                    [this](const Encuentro& encuentro) {
                                      return encuentro.sGrupo == idGrupoToRanking &&
                                             encuentro.iTipo != Encuentro::kAmistoso && !encuentro.bJugado;
                                    });
  const auto& textos = platform::Localization::Current();
  const std::string numero = std::to_string(quedan);
  const platform::text::Replacement tokens[] = {{"%stageName", etapa}, {"%num", numero}};
  return platform::text::ReplaceTokens(textos.Get(quedan == 0 ? "nuevafase" : "partidospara"), tokens);
}
