/*
 * Chooses what the player is shown between pressing play and kick-off, and applies the answer to
 * relations, energy, skills or vehicles. ShowAny picks the event or the notice from the phase in
 * bReturnToHome, and the chosen check leaves its outcome in the flags, texts and relation fields.
 * The answer operations read those same fields, so they must run before Continuar, which flips the
 * phase and clears them. Fields needed later, such as the inviting relation and the match-fixing
 * offer, outlive that reset. Manipulacion settles the offer after the match with a counter kept in
 * the preferences.
 */
#include "match/PrePartido.h"

#include <algorithm>
#include <charconv>

#include "career/EntrenadorPersonalMNG.h"
#include "career/LujoMNG.h"
#include "career/RelacionesMNG.h"
#include "career/SuperManager.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "match/PartidoMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "shop/Tienda.h"

namespace {

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

// Catalogue id of the drink whose price sets the match-fixing offer; without that entry no offer
// is made.
constexpr std::string_view kBebidaManipulacion = "EngMax";

std::string Texto(std::string_view key) { return platform::Localization::Current().Get(key); }

// A list entry drawn the game's way: 0..n*n-1, then modulo n.
template <typename T>
const T& Pick(const std::vector<T>& list) {
  // The modulo stays even because n*n is a multiple of n: with 3 entries the draw is 0 to 8 and
  // each index comes up for three values. The list must not be empty, since n is the divisor.
  const int n = static_cast<int>(list.size());
  return list[static_cast<std::size_t>(platform::Random::IntInclusive(0, n * n - 1) % n)];
}

// Competition ids are decimal; anything else reads as a plain league.
int NumeroCompeticion(const std::string& id) {
  // The value stays 0 when the id does not start with a number or the number overflows. Leading
  // digits are enough, so "12a" reads as 12.
  int value = 0;
  std::from_chars(id.data(), id.data() + id.size(), value);
  return value;
}

struct SkillInfo {
  SkillTypes skill;
  std::string_view key;
};
// The keys are looked up as localized texts. A further skill needs a row here and another in the
// table of HabilidadesEnRiesgo.
constexpr SkillInfo kSkills[] = {{SkillTypes::Potencia, "power"},
                                 {SkillTypes::Tecnica, "technique"},
                                 {SkillTypes::TirosLibres, "freekicks"}};

std::string_view SkillKey(SkillTypes skill) {
  for (const SkillInfo& info : kSkills)
    if (info.skill == skill) return info.key;
  return {};
}

template <typename T>
void Resolve(platform::Handle<T>& handle, T* found, std::string_view name) {
  // The handle is assigned even when nothing was found, so a missing manager is logged once at
  // wake and later reads as an empty handle.
  handle = platform::Handle<T>(found);
  if (!found) platform::LogError("PrePartido: no " + std::string(name) + " on the managers");
}

}  // namespace

// Looks up all the managers on this component's own GameObject, so PrePartido has to sit on the
// same object as they do.
void PrePartido::OnWake() {
  platform::GameObject& self = GetGameObject();
  Resolve(oCalendario, self.GetComponent<Calendario>(), "Calendario");
  Resolve(oEstadisticas, self.GetComponent<EstadisticasJugadorMNG>(), "EstadisticasJugadorMNG");
  Resolve(oSuperManager, self.GetComponent<SuperManager>(), "SuperManager");
  Resolve(oPlayerMNG, self.GetComponent<PlayerMNG>(), "PlayerMNG");
  Resolve(oRelaciones, self.GetComponent<RelacionesMNG>(), "RelacionesMNG");
  Resolve(oHabilidades, self.GetComponent<HabilidadesMNG>(), "HabilidadesMNG");
  Resolve(oTienda, self.GetComponent<Tienda>(), "Tienda");
  Resolve(oPartido, self.GetComponent<PartidoMNG>(), "PartidoMNG");
  Resolve(oEntrenador, self.GetComponent<EntrenadorPersonalMNG>(), "EntrenadorPersonalMNG");
  Resolve(oLujo, self.GetComponent<LujoMNG>(), "LujoMNG");
  // The guide message of a skipped purchase belongs to a screen not built yet.
}

// ---- reads of the other managers

int PrePartido::JornadasTotales() const { return oCalendario ? oCalendario->JornadasTotales() : 0; }
// A missing player reads as zero energy, which rules out questions and invitations and leads to
// the low-energy notice.
int PrePartido::Energia() const { return oPlayerMNG ? oPlayerMNG->getEnergy() : 0; }
float PrePartido::Relacion(std::string_view name) const {
  return oRelaciones ? oRelaciones->getValue(name) : 0.0f;
}
void PrePartido::Cambiar(std::string_view name, float amount) {
  if (oRelaciones) oRelaciones->IncrementarRelacion(name, amount);
}

// The upper bound is excluded: (1, 6) yields "1" to "5". Callers append the number to a text key,
// so the bounds have to match the numbered texts that exist.
std::string PrePartido::RespuestaRandom(int min, int max) {
  sRespuesta = std::to_string(platform::Random::IntExclusive(min, max));
  return sRespuesta;
}

// ---- choosing

bool PrePartido::ShowAny() { return bReturnToHome ? ShowEvento() : ShowNotificacion(); }

bool PrePartido::ShowEvento() {
  if (JornadasTotales() <= 3) return false;
  // The order is the priority, and evaluation stops at the first check that shows something, so at
  // most one of them fills the fields. Resetting lastTipo to 0 lets any random kind follow such an
  // event.
  if (CheckHabilidades() || CheckEntrenadorPersonal() || CheckDecision() || CheckTrampa() ||
      CheckRepararLujo()) {
    lastTipo = 0;
    return true;
  }
  // Advice only refuses advice and the choice only a choice, so some kind always takes.
  while (!TryKind(platform::Random::IntInclusive(0, 35) % 6)) {
  }
  return true;
}

std::vector<SkillTypes> PrePartido::HabilidadesEnRiesgo(bool recordatorio) const {
  std::vector<SkillTypes> skills;
  if (!oHabilidades) return skills;
  const HabilidadesMNG& h = *oHabilidades;
  // The floor of 1 keeps the modulo below from dividing by zero.
  const int d = std::max(1, h.CalcularJornadaPerdidaHabilidades());
  const int jornadas = JornadasTotales();
  const struct {
    SkillTypes skill;
    float value;
    int last;
  } estado[] = {{SkillTypes::Potencia, h.getPotencia(), h.getLastJornadaPotencia()},
                {SkillTypes::Tecnica, h.getTecnica(), h.getLastJornadaTecnica()},
                {SkillTypes::TirosLibres, h.getTirosLibres(), h.getLastJornadaTirosLibres()}};
  for (const auto& e : estado) {
    const int sin = jornadas - e.last;
    // Counts matchdays since the skill was last trained. With d = 5, a skill trained on matchday 7
    // is in the reminder on matchday 11 (4 % 5 == 4) and decays on 12 (5 % 5 == 0), then again
    // every five matchdays. A skill trained today (sin == 0) or already at zero does not decay.
    // With d = 1 the reminder condition holds for all skills.
    const bool enRiesgo = recordatorio ? sin % d == d - 1 : e.value > 0.0f && sin != 0 && sin % d == 0;
    if (enRiesgo) skills.push_back(e.skill);
  }
  return skills;
}

// Only announces the loss; the skills are lowered when the screen calls AplicarPerdidaHabilidades.
bool PrePartido::CheckHabilidades() {
  const std::vector<SkillTypes> skills = HabilidadesEnRiesgo(false);
  if (skills.empty()) return false;
  std::string lineas;
  for (SkillTypes skill : skills) lineas += "-" + Texto(SkillKey(skill)) + "\n";
  Texto_01 = Texto("perdidohab") + "\n" + lineas;
  bShowHabilidades = true;
  return true;
}

// Only with a trainer hired and a skill one matchday from decaying: an empty reminder would
// block every other event for as long as the trainer stays.
bool PrePartido::CheckEntrenadorPersonal() {
  if (!oEntrenador || !oEntrenador->hasTrainer()) return false;
  const std::vector<SkillTypes> skills = HabilidadesEnRiesgo(true);
  if (skills.empty()) return false;
  std::string lineas;
  for (SkillTypes skill : skills) {
    // oHabilidades can be used unchecked here: without it HabilidadesEnRiesgo returns an empty
    // list and the method has already left.
    const int last = skill == SkillTypes::Potencia  ? oHabilidades->getLastJornadaPotencia()
                     : skill == SkillTypes::Tecnica ? oHabilidades->getLastJornadaTecnica()
                                                    : oHabilidades->getLastJornadaTirosLibres();
    lineas += "-" + Texto(SkillKey(skill)) + " " + std::to_string(JornadasTotales() - last) + " " +
              Texto("jornadas") + ".\n";
  }
  Texto_01 = Texto("entrenadorrecuerda") + "\n" + lineas;
  bShowEntrPersonal = true;
  return true;
}

bool PrePartido::CheckDecision() {
  if (!oLujo) return false;
  const std::string vehiculo = oLujo->GetRandomVehiculo();
  if (vehiculo.empty()) return false;
  // Each asker is vouched for by the other relation.
  std::vector<std::string> candidatos;
  if (Relacion(RelacionesMNG::IdEquipo()) > 40.0f) candidatos.emplace_back(RelacionesMNG::IdEntrenador());
  if (Relacion(RelacionesMNG::IdEntrenador()) > 40.0f) candidatos.emplace_back(RelacionesMNG::IdEquipo());
  // Even with a willing asker, the request appears once in five draws. Giving up clears
  // vehiculoDecision so that no vehicle from an earlier request remains.
  if (candidatos.empty() || platform::Random::IntInclusive(0, 4) != 0) {
    vehiculoDecision.clear();
    return false;
  }
  Relacion1 = Pick(candidatos);
  vehiculoDecision = vehiculo;
  const std::string causante = Texto(Relacion1 == RelacionesMNG::IdEntrenador() ? "boss" : "Prepartido_Comp");
  const std::string nombre = Texto("Prepartido_" + vehiculo);
  const platform::Localization& texts = platform::Localization::Current();
  Texto_01 = texts.Get("Lujo_Prestar", {{"$causante", causante}, {"$vehiculoDecision", nombre}});
  // The outcome is drawn before the player answers, because Texto_02 already has to tell it.
  // AplicarDecision later reads the same resultadoDecision, so text and consequence agree.
  resultadoDecision = platform::Random::IntInclusive(0, 1);
  Texto_02 = texts.Get(resultadoDecision == 1 ? "Lujo_PrestarBien" : "Lujo_PrestarMal",
                       {{"$causante", causante}, {"$vehiculoDecision", nombre}});
  bShowDecision = true;
  return true;
}

bool PrePartido::CheckTrampa() {
  // The text keys use their own suffix, which differs from the relation id for the sponsors.
  static constexpr struct {
    std::string_view relacion;
    std::string_view sufijo;
  } kOrden[] = {{"patrocinadores", "patrocinador"},
                {"entrenador", "entrenador"},
                {"equipo", "equipo"},
                {"fans", "fans"}};
  for (const auto& r : kOrden) {
    if (Relacion(r.relacion) != RelacionesMNG::kMaxRelacion) continue;
    // The first relation at its maximum decides alone: it has a one in eight chance, and a failed
    // draw ends the check without trying the others. Several full relations therefore do not raise
    // the odds.
    if (platform::Random::IntInclusive(0, 7) != 1) return false;
    Relacion1 = std::string(r.relacion);
    // One number serves both keys, so the reply text belongs to the question shown.
    const std::string n = RespuestaRandom(1, 5);
    Texto_01 = Texto("trampa_" + std::string(r.sufijo) + n);
    Texto_02 = Texto("trampa_respuesta" + std::string(r.sufijo) + n);
    bShowTrampa = true;
    return true;
  }
  return false;
}

bool PrePartido::CheckRepararLujo() {
  if (!oLujo || !oLujo->CheckRepararLujo()) return false;
  Texto_01 = Texto("Lujo_Roto");
  bShowRepararLujo = true;
  return true;
}

// ---- the six random kinds; each refuses to follow itself

bool PrePartido::TryKind(int kind) {
  // kind runs from 0 to 5 while lastTipo stores 1 to 6, leaving 0 for "no random kind". Advice is
  // kind 5 and is remembered as 6. lastTipo changes only when the kind was really shown, so a
  // refusal does not bar that kind from a later try.
  if (lastTipo == kind + 1) return false;
  bool shown = false;
  switch (kind) {
    case 0:
      shown = Dilema();
      break;
    case 1:
      shown = Pregunta();
      break;
    case 2:
      shown = Invitacion();
      break;
    case 3:
      shown = OfertaManipulacion();
      break;
    case 4:
      shown = Regalo();
      break;
    default:
      shown = Consejo();
      break;
  }
  if (shown) lastTipo = kind + 1;
  return shown;
}

bool PrePartido::Dilema() {
  const std::vector<std::string> relaciones = oRelaciones->getListRelacionesEnabled();
  Relacion1 = Pick(relaciones);
  // Draws again until the two sides differ, which relies on at least two enabled relations.
  do {
    Relacion2 = Pick(relaciones);
  } while (Relacion2 == Relacion1);
  bShowDilema = true;
  return true;
}

bool PrePartido::Pregunta() {
  // Accepting costs kEnergiaPregunta, so the question is not put to a player who could not pay it.
  if (Energia() < kEnergiaPregunta) return false;
  Relacion1 = Pick(oRelaciones->getListRelacionesEnabled());
  std::string pregunta;
  std::string segunda = Texto("mejorarrelacion");
  // Sponsors ask an ordinary question in one draw out of four; the other three offer a video
  // instead, with its own flag and second line.
  if (Relacion1 != RelacionesMNG::IdPatrocinadores()) {
    pregunta = Texto("pregunta_" + Relacion1 + RespuestaRandom(1, 6));
    bShowPregunta = true;
  } else if (platform::Random::IntInclusive(0, 3) == 3) {
    // The daily cap of pop-up videos would also land here; that counter is not built yet.
    pregunta = Texto("pregunta_sponsor" + RespuestaRandom(1, 11));
    bShowPregunta = true;
  } else {
    pregunta = Texto("Patrocinador_Producto");
    segunda = Texto("mejorarrelacion_Video");
    bShowPreguntaVideo = true;
  }
  Texto_01 = pregunta + "\n" + segunda + "\n" + Texto("asistir");
  return true;
}

bool PrePartido::Invitacion() {
  if (Energia() < kEnergiaPregunta || platform::Random::IntInclusive(0, 1) != 0) return false;
  if (!oPlayerMNG || oPlayerMNG->getCoins() < 20) return false;
  static constexpr struct {
    std::string_view pregunta;
    std::string_view relacion;
  } kInvitaciones[] = {{"pregunta_equipoCasino", "equipo"},
                       {"pregunta_compras2", "entrenador"},
                       {"pregunta_compras3", "fans"},
                       {"pregunta_compras1", "equipo"}};
  // The draw is even, four values for each entry. Index 0 has to remain the casino invitation,
  // since bCasino is derived from the position.
  const int b = platform::Random::IntInclusive(0, 15) % 4;
  bCasino = b == 0;
  // The relation is stored twice because ResetPrePartido clears Relacion1, while leaving the shop
  // or casino still needs to know whom to charge.
  Relacion1 = RelacionCompra = std::string(kInvitaciones[b].relacion);
  Texto_01 = Texto(kInvitaciones[b].pregunta) + "\n" + Texto("acompanar");
  bShowFoto = true;
  return true;
}

bool PrePartido::OfertaManipulacion() {
  const int competicion = oCalendario ? NumeroCompeticion(oCalendario->IdCompeticion()) : 0;
  // The draw runs from 1 to m - 1, so the odds are 1 in 14 below competition 8, 1 in 9 for
  // competition 8 and 1 in 4 above it. A missing calendar counts as competition 0.
  const int m = competicion < 8 ? 15 : competicion == 8 ? 10 : 5;
  if (platform::Random::IntInclusive(1, m - 1) != 1) return false;
  if (!oSuperManager || oSuperManager->CheckStatusConvocado() != 2) return false;
  if (!oEstadisticas || oEstadisticas->MediaCalificaciones < 5.0f) return false;
  if (!oTienda) return false;
  // Prices are refreshed before the lookup because the offer is twice the drink's current cost: a
  // cost of 150 gives 300 coins.
  oTienda->UpdatePreciosBebidas();
  const Bebida* bebida = oTienda->getBebidas().Find(kBebidaManipulacion);
  if (!bebida) {
    platform::LogError("PrePartido: the catalogue has no drink EngMax");
    return false;
  }
  // Set as soon as the offer is shown; ResetPrePartido leaves it and the amount alone, and
  // ResetManipulacion clears them.
  bManipulacion = true;
  CoinManipulacion = 2 * bebida->iCoste;
  Relacion1 = std::string(RelacionesMNG::IdEntrenador());
  Texto_01 = platform::Localization::Current().Get("CMESSAGE_OFERTATRAMPA",
                                                   {{"$amount", std::to_string(CoinManipulacion)}});
  bShowManipular = true;
  return true;
}

bool PrePartido::Regalo() {
  // The amount is drawn before the refusals, so EnergyRegalo can change without a gift being
  // shown.
  EnergyRegalo = platform::Random::IntInclusive(30, 49);
  // One draw in four passes, and only at 35 energy or less, so a gift brings the player to 84 at
  // most (35 + 49).
  if (platform::Random::IntInclusive(0, 3) != 0 || Energia() > 35) return false;
  const std::string cantidad = std::to_string(EnergyRegalo) + "%";
  Texto_01 = platform::Localization::Current().Get("regalar_energia" + RespuestaRandom(1, 6),
                                                   {{"%var1", cantidad}}) +
             "\n" + Texto("subirnrg");
  bShowMensaje = true;
  return true;
}

// Refuses nothing, so it is the kind that is available whatever the player's state, unless it was
// also the last one shown.
bool PrePartido::Consejo() {
  Texto_01 = Texto("consejo" + RespuestaRandom(1, 20));
  bShowConsejo = true;
  return true;
}

// ---- the call-up notice

bool PrePartido::ShowNotificacion() {
  // The first matching rung wins, from the most serious down. Energy 30 with a coach relation of
  // 20 gives the substitute notice, not the unhappy coach one, because energy is tested before the
  // 40 limit. With energy from 50 and a relation from 40 there is no notice.
  const int e = Energia();
  const float c = Relacion(RelacionesMNG::IdEntrenador());
  if (e < 25)
    Texto_01 = Texto("energiabaja") + ".\n" + Texto("noconvocado") + ".\n" + Texto("reponerte") + ".\n";
  else if (c < 10.0f)
    Texto_01 = Texto("noconvocado") + ".\n" + Texto("mejorarentrenador") + ".\n";
  else if (e < 50)
    Texto_01 = Texto("suplente") + ".\n";
  else if (c < 40.0f)
    Texto_01 = Texto("entrenadornocontento") + ".\n";
  else
    return false;
  bShowNotif = true;
  return true;
}

// From the event phase it only moves on to the notice phase. From the notice phase it asks for the
// match to start, unless the career has been won or lost, and returns to the event phase either
// way.
void PrePartido::Continuar() {
  if (!bReturnToHome) {
    const bool acabada = oCalendario && (oCalendario->bGameOver || oCalendario->bWinGame ||
                                         oCalendario->bGameOverTemp || oCalendario->bGameWinTemp);
    if (!acabada) bStartMatch = true;
  }
  bReturnToHome = !bReturnToHome;
  ResetPrePartido();
}

// Clears what belongs to a single event. lastTipo, EnergyRegalo, RelacionCompra, bStartMatch and
// the match-fixing fields are left out because they are used beyond it.
void PrePartido::ResetPrePartido() {
  for (bool* flag : {&bShowHabilidades, &bShowTrampa, &bShowEntrPersonal, &bShowDilema, &bShowFoto,
                     &bShowManipular, &bShowPregunta, &bShowPreguntaVideo, &bShowMensaje, &bShowNotif,
                     &bShowConsejo, &bShowRepararLujo, &bShowDecision, &bCasino})
    *flag = false;
  Texto_01.clear();
  Texto_02.clear();
  Relacion1.clear();
  Relacion2.clear();
  vehiculoDecision.clear();
  resultadoDecision = -1;
}

// ---- the answers

void PrePartido::AplicarDilema(bool bRelacion1) {
  // The favoured side gains 5 and the other loses 15, so a dilemma costs 10 points overall
  // whichever side is chosen.
  Cambiar(bRelacion1 ? Relacion1 : Relacion2, kPremio);
  Cambiar(bRelacion1 ? Relacion2 : Relacion1, -kPenalizacion);
}

void PrePartido::AplicarPregunta(bool bAceptar) {
  if (!bAceptar) {
    Cambiar(Relacion1, -kPenalizacion);
    return;
  }
  Cambiar(Relacion1, kPremio);
  if (oPlayerMNG) oPlayerMNG->UpdateEnergy(-kEnergiaPregunta);
}

// Accepting leads to the shop or the casino, whose exits may still cost the relation.
void PrePartido::AplicarPreguntaTienda(bool bAceptar) {
  if (!bAceptar) Cambiar(Relacion1, -kPenalizacion);
}

// Refusing costs 15. A good loan earns 15, a bad one costs 5 and the vehicle. vehiculoDecision and
// resultadoDecision must still hold the values set by CheckDecision, so this comes before the
// reset.
void PrePartido::AplicarDecision(bool aceptada) {
  if (!aceptada) {
    Cambiar(Relacion1, -kPenalizacion);
  } else if (resultadoDecision == 1) {
    Cambiar(Relacion1, kPenalizacion);
  } else {
    Cambiar(Relacion1, -kPremio);
    if (oLujo) oLujo->EliminarVehiculo(vehiculoDecision);
  }
}

void PrePartido::AplicarPreguntaTrampa() { Cambiar(Relacion1, -kPenalizacion); }

void PrePartido::AplicarMensaje() {
  if (oPlayerMNG) oPlayerMNG->UpdateEnergy(EnergyRegalo);
}

// Works the list out again instead of keeping the one from CheckHabilidades, so it has to run
// before the matchday or the last training dates change.
void PrePartido::AplicarPerdidaHabilidades() {
  for (SkillTypes skill : HabilidadesEnRiesgo(false)) oHabilidades->DisminuirHabilidad(skill);
}

void PrePartido::SalirSinComprar(bool compra) {
  // The coach's guide message about purchases comes with the guide screen.
  if (!compra) Cambiar(RelacionCompra, -kPenalizacion);
}

// Charges RelacionCompra, as the event's Relacion1 may already be cleared by the time the player
// leaves.
void PrePartido::SalirSinJugar(bool jugado) {
  if (!jugado) Cambiar(RelacionCompra, -kPenalizacion);
}

void PrePartido::BajarRelacion(std::string_view pVal) { Cambiar(pVal, -kPenalizacion); }

// ---- the match-fixing, after the match

void PrePartido::Manipulacion() {
  // Without the match manager the result is empty and the rating 0, which cannot count as a
  // completed fixing because the result is not "Perdido".
  const std::string resultado = oPartido ? oPartido->getResultadoPartido() : std::string{};
  const float calificacion = oPartido ? oPartido->getCalificacion() : 0.0f;
  Debugger::Log(DebugTags::MATCH, resultado + " " + std::to_string(calificacion));
  platform::Preferences& prefs = platform::Preferences::Current();
  // A counter from an old or damaged file would leave no number to draw.
  int n = std::clamp(prefs.GetInt(kPrefManipulaciones, 0), 0, kMaxManipulaciones);
  // The risk grows with each undiscovered fixing: 1 in 4 at n = 0, then 1 in 3, 1 in 2, and
  // certain at n = 3. The counter thus never passes kMaxManipulaciones, and discovery sets it back
  // to 0.
  if (platform::Random::IntInclusive(1, 4 - n) == 1) {
    bManipulacionPeriodico = true;
    n = 0;
    Debugger::Log(DebugTags::MATCH,
                  "------------Manipulación descubierta. Se reinicia el contador a " + std::to_string(n));
  } else {
    bManipulacionPeriodico = false;
    // Staying undiscovered is not enough: the match must be lost with a rating below 5. The
    // counter goes up even when this fails, so an unsuccessful attempt also raises the next risk.
    bManipulacionConseguida = resultado == "Perdido" && calificacion < 5.0f;
    n += 1;
    Debugger::Log(DebugTags::MATCH,
                  "------------Manipulación no descubierta. Contador incrementado a " + std::to_string(n));
  }
  prefs.SetInt(kPrefManipulaciones, n);
}

// Ends the current offer only; the counter in the preferences stays, so the risk built up carries
// over to the next one.
void PrePartido::ResetManipulacion() {
  bManipulacion = false;
  CoinManipulacion = 0;
  bManipulacionPeriodico = false;
  bManipulacionConseguida = false;
}
