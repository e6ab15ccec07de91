#pragma once
// The life events between the press of play and the kick-off. From the fourth matchday on, a match
// is preceded by one event (first what must be told: skills about to be lost, the trainer's
// reminder, a vehicle to lend, a trick question, a luxury good about to expire; otherwise one of
// six random kinds, never the same kind twice in a row), then by the call-up notice. The event is
// held as flags and texts for the pre-match screen, which calls the answer operations. Also
// settles an accepted match-fixing offer after the match, and the penalty of a declined
// invitation: the relation that invited the player loses 15 when he leaves the shop or the casino
// without using it.

#include <string>
#include <string_view>
#include <vector>

#include "career/HabilidadesMNG.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Calendario;
class EntrenadorPersonalMNG;
class EstadisticasJugadorMNG;
class LujoMNG;
class PartidoMNG;
class PlayerMNG;
class RelacionesMNG;
class SuperManager;
class Tienda;

class PrePartido : public platform::Component {
 public:
  static constexpr float kPenalizacion = 15.0f;
  static constexpr float kPremio = 5.0f;
  static constexpr int kEnergiaPregunta = 25;
  static constexpr const char* kPrefManipulaciones = "ContadorManipulaciones";
  static constexpr int kMaxManipulaciones = 3;  // the fourth fixing in a row is always discovered

  bool bReturnToHome = true;  // true: the next play press is in the event phase
  int lastTipo = 0;           // the last random kind (1 to 6), 0 after any other event
  bool bShowHabilidades = false;
  bool bShowTrampa = false;
  bool bShowEntrPersonal = false;
  bool bShowDilema = false;
  bool bShowFoto = false;
  bool bShowManipular = false;
  bool bShowPregunta = false;
  bool bShowPreguntaVideo = false;
  bool bShowMensaje = false;
  bool bShowNotif = false;
  bool bShowConsejo = false;
  bool bShowRepararLujo = false;
  bool bShowDecision = false;
  bool bCasino = false;
  int EnergyRegalo = 0;
  bool bManipulacion = false;
  int CoinManipulacion = 0;
  bool bManipulacionPeriodico = false;   // discovered: the newspaper reports it
  bool bManipulacionConseguida = false;  // done and not discovered: the coins are paid
  std::string Texto_01;
  std::string Texto_02;
  std::string Relacion1;
  std::string Relacion2;
  std::string RelacionCompra;  // the relation that made the last invitation; outlives the event
  std::string vehiculoDecision;
  int resultadoDecision = -1;  // lending outcome: 1 good, 0 bad, -1 none
  bool bStartMatch = false;
  std::string sRespuesta;

  bool getbReturnToHome() const { return bReturnToHome; }
  bool getbShowHabilidades() const { return bShowHabilidades; }
  bool getbShowTrampa() const { return bShowTrampa; }
  bool getbShowEntrPersonal() const { return bShowEntrPersonal; }
  bool getbShowDilema() const { return bShowDilema; }
  bool getbShowFoto() const { return bShowFoto; }
  bool getbShowManipular() const { return bShowManipular; }
  bool getbShowPregunta() const { return bShowPregunta; }
  bool getbShowPreguntaVideo() const { return bShowPreguntaVideo; }
  bool getbShowMensaje() const { return bShowMensaje; }
  bool getbShowNotif() const { return bShowNotif; }
  bool getbShowConsejo() const { return bShowConsejo; }
  bool GetShowRepararLujo() const { return bShowRepararLujo; }
  bool GetShowDecision() const { return bShowDecision; }
  const std::string& getTexto_01() const { return Texto_01; }
  const std::string& getTexto_02() const { return Texto_02; }
  const std::string& getRelacion1() const { return Relacion1; }
  const std::string& getRelacion2() const { return Relacion2; }

  // Chooses the event or the notice of the current phase; true when the screen must show it.
  bool ShowAny();
  // Ends the current step and flips the phase.
  void Continuar();
  void ResetPrePartido();

  void AplicarDilema(bool bRelacion1);
  void AplicarPregunta(bool bAceptar);
  void AplicarPreguntaTienda(bool bAceptar);
  void AplicarDecision(bool aceptada);
  void AplicarPreguntaTrampa();
  void AplicarMensaje();
  void AplicarPerdidaHabilidades();
  // With true the player took the invitation and nothing happens.
  void SalirSinComprar(bool compra);
  void SalirSinJugar(bool jugado);
  void BajarRelacion(std::string_view pVal);

  // After the match: was an accepted fixing discovered, or done and paid?
  void Manipulacion();
  void ResetManipulacion();

  // A number from min to max - 1, kept in sRespuesta.
  std::string RespuestaRandom(int min, int max);

 protected:
  void OnWake() override;

 private:
  bool ShowEvento();
  bool ShowNotificacion();
  // The skills that decay today, or (with `recordatorio`) are one matchday away from it.
  std::vector<SkillTypes> HabilidadesEnRiesgo(bool recordatorio) const;
  bool CheckHabilidades();
  bool CheckEntrenadorPersonal();
  bool CheckDecision();
  bool CheckTrampa();
  bool CheckRepararLujo();
  bool TryKind(int kind);
  bool Dilema();
  bool Pregunta();
  bool Invitacion();
  bool OfertaManipulacion();
  bool Regalo();
  bool Consejo();
  int JornadasTotales() const;
  int Energia() const;
  float Relacion(std::string_view name) const;
  void Cambiar(std::string_view name, float amount);

  platform::Handle<Calendario> oCalendario;
  platform::Handle<EstadisticasJugadorMNG> oEstadisticas;
  platform::Handle<SuperManager> oSuperManager;
  platform::Handle<PlayerMNG> oPlayerMNG;
  platform::Handle<RelacionesMNG> oRelaciones;
  platform::Handle<HabilidadesMNG> oHabilidades;
  platform::Handle<Tienda> oTienda;
  platform::Handle<PartidoMNG> oPartido;
  platform::Handle<EntrenadorPersonalMNG> oEntrenador;
  platform::Handle<LujoMNG> oLujo;
};
