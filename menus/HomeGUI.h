#pragma once
// The home screen. Only the reload other parts call exists so far: it shows the energy.

#include "foundation/PlayerRoles.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class HomeGUI : public HomeView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<HomeGUI>& type);

  // The next reload animates the bars from their old values.
  bool bAnimations = false;
  platform::Handle<platform::UILabel> Label_Energia;  // set in the scene

  void LoadData() override;
  // The stats page button; it does nothing.
  void OnNextStatsClick() {}
  void LoadDataAnimated() override {
    bAnimations = true;
    LoadData();
  }
};
