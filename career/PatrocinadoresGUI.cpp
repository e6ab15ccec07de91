/*
 * Fills the coin labels and the total from the manager's table and drives the panel's opening and
 * closing. Waking finds the manager and wires the close buttons, the start hides the panel and
 * fills the labels once, and an opening click has the manager read its file again before the
 * labels are refilled. bFadeIn links the clicks to the physics steps: opening raises it, and
 * closing or the end of the fade lowers it.
 */
#include "career/PatrocinadoresGUI.h"

#include <string>

#include "career/PatrocinadoresMNG.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/MenuScene.h"
#include "foundation/PanelFade.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"

void PatrocinadoresGUI::OnWake() {
  // The start shows the sponsors' flags, so it waits for the managers.
  StartOrder(brivantix::ManagerStartOrder::FirstPlayTime);
  // A managers object set in the prefab wins over the lookup by name.
  platform::GameObject* managers =
      oManagers ? oManagers.Get() : platform::GameObject::Find(brivantix::MenuScene::kManagers);
  if (managers) oPatrocinadores = managers->GetComponent<PatrocinadoresMNG>();
  if (!oPatrocinadores) platform::LogWarning("PatrocinadoresGUI: no PatrocinadoresMNG on the managers");
  if (!PanelSponsor) return;
  // A path with no object or no button is skipped, so a panel lacking one of them can still close
  // by the other.
  for (const char* path : kCloseButtons) {
    platform::GameObject* object = PanelSponsor->GetGameObject().FindChild(path, true);
    if (auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr) {
      button->AddAction(*this, [this] { OnCloseClick(); });
    }
  }
}

void PatrocinadoresGUI::OnStart() {
  if (PanelSponsor) PanelSponsor->Alpha(0.0f);
  LoadData();
}

void PatrocinadoresGUI::LoadData() {
  if (!oPatrocinadores) return;
  const auto& table = oPatrocinadores->getdPatrocinadores();
  // Ids start at 1 and the array at 0: id 8 fills iSponsor[7].
  for (int id = 1; id <= kSponsors; ++id) {
    platform::UILabel* label = iSponsor[static_cast<std::size_t>(id - 1)].Get();
    if (!label) continue;
    const auto* sponsor = table.Find(id);
    // An id absent from the table reads "0" and so gets the locked tint.
    const std::string flag = sponsor ? (*sponsor)[1] : "0";
    label->Text(flag);
    label->Tint(flag == "0" ? colorLocked : colorUnlocked);
  }
  if (iTotal) iTotal->Text(std::to_string(oPatrocinadores->getTotalBonus()));
}

void PatrocinadoresGUI::OnSponsorsClick() {
  if (oPatrocinadores) oPatrocinadores->LoadData();
  LoadData();
  bFadeIn = true;
}

void PatrocinadoresGUI::OnCloseClick() {
  // Without this the next physics step would go on fading the hidden panel in.
  bFadeIn = false;
  if (PanelSponsor) PanelSponsor->Alpha(0.0f);
}

void PatrocinadoresGUI::OnPhysicsStep() {
  if (bFadeIn && PanelSponsor) bFadeIn = FadeInStep(*PanelSponsor, kFadeSpeed);
}

void PatrocinadoresGUI::Describe(platform::ComponentType<PatrocinadoresGUI>& type) {
  using Label = platform::Handle<platform::UILabel>;
  type.Field("PanelSponsor", &PatrocinadoresGUI::PanelSponsor)
      .Field("oManagers", &PatrocinadoresGUI::oManagers)
      .Field("iTotal", &PatrocinadoresGUI::iTotal)
      .Field("bFadeIn", &PatrocinadoresGUI::bFadeIn)
      .Field("colorUnlocked", &PatrocinadoresGUI::colorUnlocked)
      .Field("colorLocked", &PatrocinadoresGUI::colorLocked);
  // Captured by value, i gives each accessor its own slot: i = 0 registers sSponsor1 and
  // iSponsor1.
  for (std::size_t i = 0; i < kSponsors; ++i) {
    const std::string number = std::to_string(i + 1);
    type.Property<Label>(
        "sSponsor" + number, [i](const PatrocinadoresGUI& gui) { return gui.sSponsor[i]; },
        [i](PatrocinadoresGUI& gui, Label label) { gui.sSponsor[i] = std::move(label); });
    type.Property<Label>(
        "iSponsor" + number, [i](const PatrocinadoresGUI& gui) { return gui.iSponsor[i]; },
        [i](PatrocinadoresGUI& gui, Label label) { gui.iSponsor[i] = std::move(label); });
  }
}
