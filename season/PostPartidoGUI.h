#pragma once
// The results screen. Only the pending level-up flag and the closing of the agent and trainer
// purchase panels exist so far.

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

class PostPartidoGUI : public LevelUpView {
 public:
  // A level-up is waiting to be shown once the results are paid.
  bool bLanzarNivel = false;

  void QueueLevelUp() override { bLanzarNivel = true; }

  // The level shown on the results, set by the level-up panel.
  platform::Handle<platform::UILabel> iNivel;
  platform::Handle<platform::UISprite> Escudo;

  // The agent's and the trainer's purchase panels.
  platform::Handle<platform::GameObject> PanelAgente, PanelEntrenador;
  void ClosePanelAgente() {
    if (PanelAgente) PanelAgente->SetActive(false);
  }
  void ClosePanelEntrenador() {
    if (PanelEntrenador) PanelEntrenador->SetActive(false);
  }
};
