#pragma once
// The career menu's energy bar (main panel 5), under the top bar: the energy gauge with the
// call-up status, and one more gauge picked by the screen shown (form on training, the relations
// average on social, the category on ranking and cups, equipment power in the store). The gauges
// are found by name under ParentPanel. Changes glide a gauge to its new value over 0.75 s; while a
// gauge glides, plain loads leave it alone, and a new glide of it takes over from the old one.
// A glide cut short by the bar being hidden lands on its value at once.

#include <array>

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class ItemsMNG;
class SuperManager;

class TopEnergyLevelGUI : public EnergyWidgetView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<TopEnergyLevelGUI>& type);

  static constexpr float kGlideSeconds = 0.75f;

  // The screen shown, which picks the second gauge.
  enum class Locations { None = 0, Home = 1, Training = 2, Social = 3, Stats = 4, Store = 5 };

  // The four gliding gauges, in the order of their panels.
  enum class Gauge { Energia, Training, Equipment, Social };

  Locations CurrentLocation = Locations::Home;

  // Set in the scene: the gauges are found under it by name.
  platform::Handle<platform::GameObject> ParentPanel;
  // Found under ParentPanel.
  platform::Handle<platform::GameObject> EnergyPanel;     // "Progress_Bar_Energy"
  platform::Handle<platform::GameObject> SkillsPanel;     // "Progress_Bar_Training"
  platform::Handle<platform::GameObject> EquipmentPanel;  // "Progress_Bar_Equipment"
  platform::Handle<platform::GameObject> SocialPanel;     // "Progress_Bar_Social"
  platform::Handle<platform::GameObject> CategoryPanel;   // "Category"
  bool m_referencesSet = false;

  // The call-up, set in the scene.
  platform::Handle<platform::UILabel> LabelEntrenador;
  platform::Handle<platform::UIWidget> EntrenadorPanel, EntrenadorPanelIzq, EntrenadorPanelDer;
  platform::Handle<platform::UIWidget> BotonPlay01, BotonPlay02;

  // While one is set, the plain load of its gauge does nothing.
  bool m_energiaAnimations = false;
  bool m_skillsAnimations = false;
  bool m_equipmentAnimations = false;
  bool m_socialAnimations = false;

  platform::Color colorAzul{28.0f / 255.0f, 179.0f / 255.0f, 224.0f / 255.0f, 1.0f};
  platform::Color colorVerde{91.0f / 255.0f, 181.0f / 255.0f, 1.0f / 255.0f, 1.0f};
  platform::Color colorRojo{217.0f / 255.0f, 65.0f / 255.0f, 65.0f / 255.0f, 1.0f};
  platform::Color colorNaranja{223.0f / 255.0f, 141.0f / 255.0f, 0.0f, 1.0f};

  void SetCurrentLocation(Locations newLocation);
  void AnimateEnergiaWidget() override;
  void AnimateTrainingWidget() { Animate(Gauge::Training); }
  void AnimateEquipmentWidget() { Animate(Gauge::Equipment); }
  void AnimateSocialWidget() { Animate(Gauge::Social); }
  // All five gauges at once.
  void LoadData();
  void UpdateSummonStatus();

  // The plain loads.
  void LoadEnergia() { LoadGauge(Gauge::Energia); }
  void LoadTraining() { LoadGauge(Gauge::Training); }
  void LoadEquipment() { LoadGauge(Gauge::Equipment); }
  void LoadSocial() { LoadGauge(Gauge::Social); }
  void LoadCategory();

  // The energy rule: blue from 0.6, green below, red below 0.3.
  platform::Color EnergyColor(float fill) const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDisabled() override;

 private:
  struct GlideState {
    platform::RoutineHandle routine;
    float target = 0.0f;  // the fill it glides to
    bool running = false;
  };

  void SetReferences();
  void Animate(Gauge gauge);
  platform::Routine Glide(Gauge gauge);
  void EndGlide(Gauge gauge);
  void LoadGauge(Gauge gauge);
  void ShowGauge(Gauge gauge, float fill, int value);
  int GaugeValue(Gauge gauge);
  bool& Flag(Gauge gauge);
  platform::Handle<platform::GameObject>& Panel(Gauge gauge);
  platform::UISprite* Fill(Gauge gauge);
  platform::UILabel* Number(Gauge gauge);
  void ChangeBarColor(float fill);
  void Resolve();

  std::array<GlideState, 4> glides_;
  platform::Handle<SuperManager> superManager_;
  platform::Handle<ItemsMNG> itemsMNG_;
};
