#pragma once
// The achievements screen. So far its two exclamation badges, which show while an achieved reward
// waits to be collected, and the banner that pops up for every newly achieved achievement wherever
// the player is: one banner every 2 s, never two at once, each shown once. The banner run is a
// routine of the achievements record, so it plays while the screen's own panel is hidden.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "season/LogrosView.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

struct Logro;
class LogrosMNG;

class LogrosGUI : public LogrosView {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<LogrosGUI>& type);

  static constexpr float kSegundosBanner = 2.0f;
  static constexpr platform::Vector3 kPosicionBanner{-482.2f, -861.4f, 0.0f};
  static constexpr const char* kMedallaConseguida = "LogrosColor";
  static constexpr const char* kMedallaPendiente = "LogrosBN";

  platform::Color colorAzul = platform::Color::Rgb(90, 126, 208);   // achieved
  platform::Color colorGris = platform::Color::Rgb(193, 193, 193);  // in progress

  // Set in the scene; oManager defaults to the scene's "Managers".
  platform::Handle<platform::GameObject> oManager;
  platform::Handle<platform::GameObject> ExclamacionLogros, ExclamacionLogrosMenu;
  std::string oPrefabLogrosNew = "Widgets/BannerLogro";
  platform::Handle<platform::GameObject> PanelNuevosLogros;

  bool bAnimTerminated = true;         // no banner run in progress
  std::vector<int> lNuevosLogrosTemp;  // the run's copy of the queue

  void VerLogrosExclamacion() override;
  platform::Routine CheckNewLogros() override;

  // A row's or banner's title, stages, background and medal ("Label_Logro", "Label_Etapa",
  // "Sprite_Fondo", "Sprite_MedallaFondo", "Sprite_Medalla"); a child it lacks is left out.
  void FillLogro(platform::GameObject& row, const Logro& logro) const;

  // The banner's name, which also tells whether it is showing.
  static std::string NombreBanner(int id) { return "Logro" + std::to_string(id); }

 private:
  // Resolved on first use: the screen's panel may never have been shown, so it may never wake.
  LogrosMNG* Logros();

  platform::Handle<LogrosMNG> logros_;
};
