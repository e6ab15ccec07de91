#pragma once
// The pre-match pop-up the play button opens. Each press asks the pre-match events for the step of
// the moment and shows it in one of three panels (a choice between two relations, a message, a
// question); the answer is applied and the player is either sent to another tab or taken straight
// on to the next step, until no step is left and the match screen starts.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
class GameObject;
}  // namespace platform

class MenuGUI;
class PrePartido;
class RelacionesGUI;
class RelacionesMNG;
class StoreGUI;
class SuperManager;
class TopEnergyLevelGUI;

class PrePartidoGUI : public platform::Component {
 public:
  static void Describe(platform::ComponentType<PrePartidoGUI>& type);

  // What the pre-match events hold at the moment, derived once from their flags.
  enum class Evento {
    Ninguno,
    Notificacion,
    PerdidaHabilidades,
    RecordatorioEntrenador,
    RegaloEnergia,
    Consejo,
    Dilema,
    Trampa,
    InvitacionTienda,
    InvitacionCasino,
    Pregunta,
    PreguntaVideo,
    Manipulacion,
    RepararLujo,
    Decision,
  };
  static Evento EventoDe(const PrePartido& pre);

  platform::Handle<platform::GameObject> Play;  // the tab bar's play button
  platform::Handle<platform::GameObject> PanelSelf, PanelPartidos, PanelDilemas, PanelMensajes,
      PanelPreguntas, PanelRegalo, PanelInventaryFloat, PanelInventaryFloatBackground, PanelLoadingVideo;
  platform::Handle<platform::GameObject> LabelTitulo, LabelRelacion1, LabelRelacion2, SpriteRelacion1,
      SpriteRelacion2, SpriteBarRelacion1, SpriteBarRelacion2, LabelMensaje, LabelPregunta;
  platform::Handle<platform::GameObject> ButtonDilema1, ButtonDilema2, ButtonOKMensaje, ButtonOKPregunta,
      ButtonCancelPregunta, ButtonOKRegalo;
  // Sprite names of the choice pictures (Common atlas).
  std::string DilemaEntrenador1 = "Entrenador", DilemaEntrenador2 = "Entrenador", DilemaEquipo1 = "Equipo",
              DilemaEquipo2 = "Equipo", DilemaEquipo3 = "Equipo", DilemaFans = "Fans",
              DilemaSponsor = "Patrocinador";

  bool bMensajeAdelante = false;  // the message's OK goes straight on
  bool bTrampa = false;           // a trick question waits for its reply
  bool bDecision = false;         // a lending request waits for its outcome
  bool bStartMatch = false;

  void OnPlayClick();
  // Opens the pop-up on the step the pre-match events hold (a press whose ShowAny found one).
  void Mostrar();
  void StartMatchAfterNotification();
  void OnDilema1Click();
  void OnDilema2Click();
  void OnButtonOKMensajeClick();
  void OnButtonOKPreguntaClick();
  void OnButtonCANCELPreguntaClick();
  void OnButtonOKRegalo();
  void RecompensaVideo();
  void RecompensaVideoCancel();
  void VideoNotAvailable();
  // The text of a number from min to max - 1.
  static std::string RespuestaRandom(int min, int max);

  Evento EventoActual() const { return evento_; }

 protected:
  void OnWake() override;

 private:
  void Resolve();
  void BindButtons();
  void MostrarMensaje();
  void MostrarPregunta();
  void MostrarDilema();
  void MostrarSolo(const platform::Handle<platform::GameObject>& panel);
  void LadoDilema(const std::string& relacion, bool primero,
                  const platform::Handle<platform::GameObject>& label,
                  const platform::Handle<platform::GameObject>& sprite,
                  const platform::Handle<platform::GameObject>& bar);
  void PrepararBotonesPregunta();
  void MostrarRespuesta(const std::string& texto);
  void Dilema(bool primero);
  void Seguir();
  void IrARelaciones();
  void IrATienda();
  void PremioVideo();
  void EmpezarSonidoPartido();

  platform::Handle<MenuGUI> menu_;
  platform::Handle<RelacionesGUI> relacionesGUI_;
  platform::Handle<StoreGUI> store_;
  platform::Handle<TopEnergyLevelGUI> topEnergy_;
  platform::Handle<PrePartido> pre_;
  platform::Handle<RelacionesMNG> relaciones_;
  platform::Handle<SuperManager> superManager_;
  Evento evento_ = Evento::Ninguno;
};
