#pragma once
// The information pop-up that compares the three tiers of personal agent and of personal trainer.
// Its 21 lines are fixed figures, each after its localized caption; the shop's catalogue is meant
// to hold the same tiers (a content test keeps the two in step). The pop-up object itself is shown
// and hidden: it opens over the current screen and closes on its close or accept button or on a
// tap on the backdrop.

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class AgenteEntrenadorPopGUI : public platform::Component {
 public:
  // The fields a prefab sets (none: the labels are found by name).
  static void Describe(platform::ComponentType<AgenteEntrenadorPopGUI>& type);

  // One label: the tier card it sits on, its localization key (also its object's name) and the
  // figure printed right after the localized text.
  struct Linea {
    const char* tier;
    const char* key;
    const char* figure;
  };
  static const std::array<Linea, 21>& Lineas();
  // The tier cards' parent, and the buttons and backdrop that close the pop-up.
  static constexpr const char* kContainer = "Container";
  static constexpr std::array<const char*, 3> kCloseButtons = {"Scrim", "Container/Button_Close",
                                                               "Container/Button_Accept"};
  // "Container/<tier>/<key>".
  static std::string LabelPath(const Linea& linea);

  // Fills the 21 labels; a missing one is logged and skipped.
  void LoadData();
  // Shows the pop-up with its entry tweens, refilled in the current language.
  void Open();
  void OnCloseClick();
  bool IsOpen() const;

 protected:
  void OnWake() override;
  void OnStart() override;
};
