/*
 * Starts a 3D play through the director found in the loaded scene, and passes on its end and
 * result. LoadPartidoScene brings the match scene in beforehand; RunMiniJuego then switches the
 * interface cameras off and RemoveMiniJuego switches them on again. The director's handle is
 * shared by the start, the queries and the removal.
 */
#include "match/LanzadorJuego3D.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {

// Kinds played in the training scene and in the match scene, as bits of 1 << kind.
constexpr unsigned kEntrenamientos = 0x707;
// Bits 3, 4, 5, 6 and 11; the training mask holds 0, 1, 2, 8, 9 and 10, so kind 7 is in neither.
constexpr unsigned kPartido = 0x878;

// The range is checked before the shift, since shifting by a negative or too large count is
// undefined.
bool InMask(MiniGameType kind, unsigned mask) {
  const int value = static_cast<int>(kind);
  return value >= 0 && value <= 11 && ((1u << value) & mask) != 0;
}

}  // namespace

void LanzadorJuego3D::CamarasInterfaz(bool enabled) {
  iCullingMask = enabled ? kCapaInterfaz : 0;
  if (platform::UICamera* camera = oCamera.Get()) camera->Enabled(enabled);
  if (platform::UICamera* popUp = oCameraPopUP.Get()) popUp->Enabled(enabled);
}

// The team ids are taken by value because a routine can outlive the caller's strings.
platform::Routine LanzadorJuego3D::RunMiniJuego(int p_iLvl, MiniGameType p_tipoJugada, std::string p_idEquipo,
                                                std::string p_idRival) {
  if (InMask(p_tipoJugada, kEntrenamientos)) {
    sceneTemplates = SCENE_ENTRENAMIENTOS;
    // The training scene and its loading overlay come with the trainings.
  } else if (InMask(p_tipoJugada, kPartido)) {
    // The match screen loads the match scene before kick-off.
    sceneTemplates = SCENE_JUGADASPARTIDO;
  }
  CamarasInterfaz(false);
  platform::GameObject* game = GetEngine().Find("3DGame");
  o3DGame = game;
  // Cleared first, so a failed search cannot leave the director of an earlier play in use.
  cJugadasMNG = nullptr;
  if (platform::GameObject* managers = game ? game->FindChild("3DManagers") : nullptr) {
    cJugadasMNG = managers->GetComponent<JugadasMNG>();
  }
  if (JugadasMNG* director = cJugadasMNG.Get()) {
    director->GenerarJugada(p_iLvl, p_tipoJugada, p_idEquipo, p_idRival, false);
  } else {
    platform::LogWarning("LanzadorJuego3D: no play scene is loaded for " + sceneTemplates);
  }
  co_await platform::NextFrame{};
}

platform::Routine LanzadorJuego3D::LoadPartidoScene() {
  platform::Engine& engine = GetEngine();
  // A second copy would give two directors answering to one name.
  if (cargandoPartido_ || engine.Find("3DGame")) co_return;
  if (!engine.Scenes().Find(SCENE_JUGADASPARTIDO)) {
    platform::LogInfo("LanzadorJuego3D: the match's 3D plays are not in the game yet");
    co_return;
  }
  sceneTemplates = SCENE_JUGADASPARTIDO;
  // Covers the wait during which "3DGame" may not be there to find yet, so a second call returns
  // early.
  cargandoPartido_ = true;
  co_await engine.LoadSceneAdditive(SCENE_JUGADASPARTIDO);
  cargandoPartido_ = false;
  platform::LogInfo("LOAD: Loading complete");
}

void LanzadorJuego3D::RemoveMiniJuego() {
  if (JugadasMNG* director = cJugadasMNG.Get()) director->DestruirJugadores();
  CamarasInterfaz(true);
}

void LanzadorJuego3D::Destroy3DGame() {
  // Looked up by name, so a scene that was loaded but never played is removed too.
  if (platform::GameObject* game = GetEngine().Find("3DGame")) GetEngine().Destroy(*game);
  o3DGame = nullptr;
}

bool LanzadorJuego3D::IsFinished() const {
  const JugadasMNG* director = cJugadasMNG.Get();
  // Without a director a play counts as unfinished, and Resultado reports it as pending.
  return director && director->IsFinished();
}

ResultTypes LanzadorJuego3D::Resultado() const {
  const JugadasMNG* director = cJugadasMNG.Get();
  return director ? director->Resultado() : ResultTypes::Pendiente;
}
