#pragma once
// Brings the interactive 3D plays into the running menu: selects the play scene for a kind, starts
// one play at a time through the scene's director, mutes the interface cameras while it runs, and
// answers whether the play has started, whether it has finished and how it ended.

#include <string>

#include "match/JugadasMNG.h"
#include "match/MiniGameType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UIRoot.h"

class LanzadorJuego3D : public platform::Component {
 public:
  static constexpr const char* SCENE_JUGADASPARTIDO = "PartidoJugadas3D";
  static constexpr const char* SCENE_ENTRENAMIENTOS = "Entrenamiento3D";
  // The interface layer: what the menu camera draws while no play runs.
  static constexpr int kCapaInterfaz = 512;

  bool bTutorialInicio = false;
  platform::Handle<platform::UICamera> oCamera;
  platform::Handle<platform::UICamera> oCameraPopUP;
  platform::Handle<platform::GameObject> o3DGame;
  platform::Handle<JugadasMNG> cJugadasMNG;
  std::string sceneTemplates;
  int iCullingMask = kCapaInterfaz;  // of the menu camera

  // Prepares the scene for the kind, starts the play and ends one frame later.
  platform::Routine RunMiniJuego(int p_iLvl, MiniGameType p_tipoJugada, std::string p_idEquipo,
                                 std::string p_idRival);
  // Loads the match's play scene once per match: while a copy is loaded, or without the scene in
  // the game, it does nothing.
  platform::Routine LoadPartidoScene();
  // Ends the display of a finished play and gives the interface cameras back.
  void RemoveMiniJuego();
  // Destroys the loaded play scene's content.
  void Destroy3DGame();

  // The director found at the last play start still lives.
  bool IsStarted() const { return static_cast<bool>(cJugadasMNG); }
  bool IsFinished() const;
  ResultTypes Resultado() const;

  // The menu's interface cameras: off while a 3D scene is on screen, back on the interface layer
  // afterwards.
  void CamarasInterfaz(bool enabled);

 private:
  bool cargandoPartido_ = false;
};
