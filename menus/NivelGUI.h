#pragma once
// The level-up panel: a white flash and particles, the old shield and level, then the new level
// with its sound, then three count-ups of what the level pays (salary, goal bonus, assist bonus)
// from the previous level's values, each skipped by a tap, and a last tap to close. It grants
// nothing; the results and achievements screens open it once the player record rose a level.
// The shield's picture, which the home screen, the top bar, the match and the results screens
// show too, is one sprite for every level.

#include <string>
#include <string_view>

#include "foundation/EscudoNivel.h"
#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIParticles.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class PlayerMNG;
class PostPartidoGUI;
class SoundMNG;

class NivelGUI : public LevelUpPanel {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<NivelGUI>& type);

  static constexpr float kOldLevelSeconds = 0.8f;
  static constexpr float kNewLevelSeconds = 0.5f;
  static constexpr float kCountUpSeconds = 1.0f;
  // The tweens of an object that play together as its tween player; group 0 holds its own
  // scale or alpha tween.
  static constexpr int kPlayerGroup = 1;
  // The panel's child whose button runs Salir.
  static constexpr const char* kCloseButton = "Button_Salir";

  // One shield for every level.
  static constexpr std::string_view GetSpriteEscudo(int level) { return SpriteEscudoNivel(level); }

  // Scene objects.
  platform::Handle<platform::GameObject> PanelNivel;  // with "Sueldo", "BonoGol", "Bono Asistencia"
  platform::Handle<platform::UILabel> LabelNivel;
  platform::Handle<platform::GameObject> fxBlanco;
  platform::Handle<platform::UIParticles> fxParticulas;
  platform::Handle<platform::GameObject> PopupFondo;
  platform::Handle<platform::UISprite> EscudoAntiguo, EscudoNuevo;
  platform::Handle<platform::GameObject> LevelUpTexto;
  std::string sEscudoAntiguo, sEscudoNuevo;  // read by nothing
  platform::Handle<platform::GameObject> SoundManager, Managers, Anchor;

  // Opens the panel and runs the sequence; does nothing while it is open.
  void SubirNivel() override;
  // Closes the panel (its button), ending the sequence.
  void Salir();
  bool IsOpen() const { return PanelNivel && PanelNivel->ActiveSelf(); }

  // Ends after `seconds` or at the first tap, whichever comes first.
  platform::Routine WaitForSecondsOrTap(float seconds);
  // Ends in the first frame the primary pointer goes down, the frame it starts in included.
  platform::Routine WaitForTap();

 protected:
  void OnWake() override;

 private:
  platform::Routine LevelRoutine();
  platform::Routine CountUpRoutine(int level);
  void ShowOldLevel(int level);
  void ShowNewLevel(int level);
  void Close();

  platform::Handle<PlayerMNG> oPlayerMng;
  platform::Handle<PostPartidoGUI> oPostPartidoGUI;
  platform::Handle<SoundMNG> oPlayer;
  float m_coroutineTime = 0.0f;
  platform::RoutineHandle sequence_;
};
