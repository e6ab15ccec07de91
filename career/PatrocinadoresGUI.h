#pragma once
// The small sponsors panel: the eight sponsor categories with the coins each pays per match (its
// unlocked flag) and the total. It opens from a sponsors button, fading in on the physics steps,
// and closes at once. The names are scene texts; the figures come from PatrocinadoresMNG.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class PatrocinadoresMNG;

class PatrocinadoresGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<PatrocinadoresGUI>& type);

  static constexpr float kFadeSpeed = 9.0f;
  static constexpr int kSponsors = 8;
  // Below the fading panel: what closes it.
  static constexpr std::array<const char*, 2> kCloseButtons = {"Scrim", "Container/Button_Close"};

  platform::Handle<platform::UIPanel> PanelSponsor;
  platform::Handle<platform::GameObject> oManagers;
  // Fields sSponsor1..sSponsor8 and iSponsor1..iSponsor8: name labels and coin labels of ids 1..8.
  std::array<platform::Handle<platform::UILabel>, kSponsors> sSponsor;
  std::array<platform::Handle<platform::UILabel>, kSponsors> iSponsor;
  platform::Handle<platform::UILabel> iTotal;
  bool bFadeIn = false;
  // Coin labels of a paying sponsor and of a locked one.
  platform::Color colorUnlocked = platform::Color::White();
  platform::Color colorLocked{0.5f, 0.5f, 0.5f, 1.0f};

  // The coin labels from the sponsors' flags and the total from their pay.
  void LoadData();
  void OnSponsorsClick();
  void OnCloseClick();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  platform::Handle<PatrocinadoresMNG> oPatrocinadores;
};
