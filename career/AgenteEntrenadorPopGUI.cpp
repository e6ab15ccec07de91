/*
 * Fills and runs the pop-up from one table, whose rows each give a tier card, a caption key and a
 * figure; the first two also make the path to the label. Waking connects the closing objects,
 * starting fills the labels, and opening activates the object, fills them again and replays the
 * tweens. No separate flag says whether it is open: that is read from the object's active state,
 * which closing switches off.
 */
#include "career/AgenteEntrenadorPopGUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Localization.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

// The size is three agents with four lines plus three trainers with three: 12 + 9 = 21. A row
// removed without lowering the size would still compile, but leave null pointers at the end for
// LabelPath to read.
const std::array<AgenteEntrenadorPopGUI::Linea, 21>& AgenteEntrenadorPopGUI::Lineas() {
  static const std::array<Linea, 21> lineas = {{
      {"amt_coach", "Tienda_Partidos", "15"},
      {"amt_coach", "Tienda_Salario", "10%"},
      {"amt_coach", "Tienda_BonusGolAsis", "10%"},
      {"amt_coach", "Tienda_Patrocinio", "10%"},
      {"pro_coach", "Tienda_Partidos", "50"},
      {"pro_coach", "Tienda_Salario", "20%"},
      {"pro_coach", "Tienda_BonusGolAsis", "20%"},
      {"pro_coach", "Tienda_Patrocinio", "20%"},
      {"AgenteGalac", "Tienda_Partidos", "100"},
      {"AgenteGalac", "Tienda_Salario", "30%"},
      {"AgenteGalac", "Tienda_BonusGolAsis", "30%"},
      {"AgenteGalac", "Tienda_Patrocinio", "30%"},
      // Trainers: the energy given back after a match (nrg) and the training saving (nrg - 5).
      {"EntrenadorAmateur", "Tienda_Partidos", "15"},
      {"EntrenadorAmateur", "Tienda_RecuperacionNRG", "10%"},
      {"EntrenadorAmateur", "Tienda_EntrenamientoNRG", "5%"},
      {"EntrenadorPro", "Tienda_Partidos", "50"},
      {"EntrenadorPro", "Tienda_RecuperacionNRG", "15%"},
      {"EntrenadorPro", "Tienda_EntrenamientoNRG", "10%"},
      {"EntrenadorGalactico", "Tienda_Partidos", "100"},
      {"EntrenadorGalactico", "Tienda_RecuperacionNRG", "30%"},
      {"EntrenadorGalactico", "Tienda_EntrenamientoNRG", "25%"},
  }};
  return lineas;
}

// The row for the second agent's salary gives "Container/pro_coach/Tienda_Salario", so renaming an
// object in the prefab breaks its label.
std::string AgenteEntrenadorPopGUI::LabelPath(const Linea& linea) {
  return std::string(kContainer) + "/" + linea.tier + "/" + linea.key;
}

void AgenteEntrenadorPopGUI::OnWake() {
  for (const char* path : kCloseButtons) {
    platform::GameObject* object = GetGameObject().FindChild(path, true);
    auto* button = object ? object->GetComponent<platform::UIButton>() : nullptr;
    if (button) {
      button->AddAction(*this, [this] { OnCloseClick(); });
    } else {
      // A missing button is only logged, and the others are still connected.
      platform::LogWarning(std::string("AgenteEntrenadorPopGUI: no close button at ") + path);
    }
  }
}

void AgenteEntrenadorPopGUI::OnStart() { LoadData(); }

void AgenteEntrenadorPopGUI::LoadData() {
  const platform::Localization& texts = platform::Localization::Current();
  for (const Linea& linea : Lineas()) {
    const std::string path = LabelPath(linea);
    platform::GameObject* object = GetGameObject().FindChild(path, true);
    auto* label = object ? object->GetComponent<platform::UILabel>() : nullptr;
    if (!label) {
      platform::LogWarning("AgenteEntrenadorPopGUI: no label at " + path);
      continue;
    }
    // Nothing is put between caption and figure, so any space or colon has to come from the
    // localized text. The whole text is replaced, so filling again is harmless.
    label->Text(texts.Get(linea.key) + linea.figure);
  }
}

void AgenteEntrenadorPopGUI::Open() {
  GetGameObject().SetActive(true);
  LoadData();
  // From the start each time, so a second opening plays its entry again.
  for (auto* tween : GetGameObject().GetComponentsInChildren<platform::Tween>(true))
    tween->ResetToBeginning();
  platform::PlayTweens(GetGameObject(), true);
}

void AgenteEntrenadorPopGUI::OnCloseClick() { GetGameObject().SetActive(false); }

// This is also false while a parent is inactive, even if the pop-up itself was not closed.
bool AgenteEntrenadorPopGUI::IsOpen() const { return GetGameObject().ActiveInHierarchy(); }

void AgenteEntrenadorPopGUI::Describe(platform::ComponentType<AgenteEntrenadorPopGUI>&) {}
