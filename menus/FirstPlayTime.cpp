/*
 * Chooses which menu panels open first. OnWake fetches the player record that LoadData, run from
 * OnStart, reads to pick between the two panel sets. Neither branch hides the panels of the other.
 */
#include "menus/FirstPlayTime.h"

#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "online/BVValues.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

void FirstPlayTime::OnWake() {
  StartOrder(brivantix::ManagerStartOrder::FirstPlayTime);
  player_ = Managers ? Managers->GetComponent<PlayerMNG>() : nullptr;
  if (!player_) platform::LogError("FirstPlayTime: no PlayerMNG on the managers object");
}

void FirstPlayTime::LoadData() {
  bExistSaveData = player_ && player_->bExistSaveData;
  // A save without a chosen team still goes to the start panel. So does a missing PlayerMNG,
  // because the flag is then false.
  if (bExistSaveData && platform::Preferences::Current().HasKey("EquipoSeleccionado")) {
    NotFirstPlay();
  } else {
    FirstPlay();
  }
  BVValues::Current().Init();
}

void FirstPlayTime::NotFirstPlay() {
  for (const auto* panel : {&panelHome, &panelMenu, &panelTopMenu}) {
    if (*panel) (*panel)->SetActive(true);
  }
}

void FirstPlayTime::FirstPlay() {
  if (panelStart) panelStart->SetActive(true);
}

void FirstPlayTime::Describe(platform::ComponentType<FirstPlayTime>& type) {
  type.Field("panelHome", &FirstPlayTime::panelHome)
      .Field("panelMenu", &FirstPlayTime::panelMenu)
      .Field("panelTopMenu", &FirstPlayTime::panelTopMenu)
      .Field("panelStart", &FirstPlayTime::panelStart)
      .Field("Managers", &FirstPlayTime::Managers);
}
