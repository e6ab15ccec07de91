/*
 * Opens the quit dialog on the back key and gives its two buttons their actions. Components on the
 * same object are taken in OnWake, but the dialog is looked up in OnStart, when the scene's
 * objects exist. Without a dialog OnUpdate returns early and the back key has no effect here.
 * GetProximoPartido is separate from all this and builds its text on request.
 */
#include "menus/NotificacionesPushLocales.h"

#include "foundation/Equipo.h"
#include "foundation/MenuScene.h"
#include "menus/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/Localization.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIButton.h"
#include "shop/RewardsMNG.h"

void NotificacionesPushLocales::OnWake() {
  oInfoData = GetComponent<Data>();
  oCalendario = GetComponent<Calendario>();
}

void NotificacionesPushLocales::OnStart() {
  // The dialog is scene content on the pop-up root, built in the same batch as this object.
  if (!PanelSalir) {
    if (platform::GameObject* anchor = platform::GameObject::Find(brivantix::MenuScene::kPopupAnchor)) {
      PanelSalir = anchor->FindChild(kPanelPath, true);
    }
  }
  if (!PanelSalir) {
    platform::LogWarning("NotificacionesPushLocales: no quit dialog in the scene");
    return;
  }
  // A button that is missing is passed over, so the other one still gets its action.
  auto bind = [this](const char* path, void (NotificacionesPushLocales::*click)()) {
    platform::GameObject* object = PanelSalir->FindChild(path, true);
    if (auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr) {
      button->AddAction(*this, [this, click] { (this->*click)(); });
    }
  };
  bind(kYesPath, &NotificacionesPushLocales::OnButtonQuitYes);
  bind(kNoPath, &NotificacionesPushLocales::OnButtonQuitNo);
}

void NotificacionesPushLocales::OnUpdate() {
  if (!platform::Input::Current().BackHeld() || !PanelSalir) return;
  // Placed after the key test, so the search by name runs only in frames with the key held.
  if (platform::GameObject::Find(kGameRoot) || LoadingScreen::LoadingActive()) return;
  PanelSalir->SetActive(true);
  // Rewound before playing, so a dialog opened again animates from its start.
  for (auto* tween : PanelSalir->GetComponentsInChildren<platform::Tween>(true)) tween->ResetToBeginning();
  platform::PlayTweens(*PanelSalir, true);
}

void NotificacionesPushLocales::OnButtonQuitYes() {
  // The save writes the reward boxes in its first step, before the quit below.
  if (RewardsMNG* rewards = RewardsMNG::Instance()) rewards->StartRoutine(rewards->SaveData());
  GetEngine().Quit();
}

void NotificacionesPushLocales::OnButtonQuitNo() {
  if (PanelSalir) PanelSalir->SetActive(false);
}

std::string NotificacionesPushLocales::ShownName(const std::string& idEquipo) const {
  // Two lookups: the id finds a slot, and the slot's idFicticia finds the entry whose name is
  // shown. Slot "A" with idFicticia "B" gives B's name; a miss at either step gives an empty
  // string.
  const Equipo* slot = oInfoData->dEquipos.Find(idEquipo);
  if (!slot) return {};
  const Equipo* shown = oInfoData->dEquipos.Find(slot->idFicticia);
  return shown ? shown->name : std::string{};
}

std::string NotificacionesPushLocales::GetProximoPartido() const {
  // ShownName uses oInfoData without a test of its own and relies on this one.
  if (!oInfoData || !oCalendario) return {};
  const Calendario& calendario = *oCalendario;
  const std::string stage =
      oInfoData->DescriptionOfStage(calendario.IsAmistoso() ? std::string{} : calendario.idGrupoActual);
  return ShownName(calendario.IdEquipoLocal()) + " vs " + ShownName(calendario.IdEquipoVisitante()) + "\n" +
         platform::Localization::Current().Get("nextmatchM") + " - " + stage;
}
