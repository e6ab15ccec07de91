/*
 * Handles a tap on a collect button: it repaints the row, makes the coin effect, asks the
 * LogrosGUI on AnchorGUI to pay, then launches or destroys the effect by the outcome. iLogro and
 * AnchorGUI must be set before a tap, which LogrosGUI does as it builds the row.
 */
#include "season/LogroPrefab.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "season/LogrosGUI.h"
#include "season/MonedasVuelo.h"

void LogroPrefab::OnWake() {
  if (auto* button = GetGameObject().GetComponent<platform::UIButton>()) {
    button->AddAction(*this, [this] { OnClick(); });
  }
}

void LogroPrefab::OnClick() {
  LogrosGUI* gui = AnchorGUI ? AnchorGUI->GetComponent<LogrosGUI>() : nullptr;
  platform::GameObject* row = GetGameObject().Parent();
  // Both are needed: the screen pays, and the reward box is looked up under the button's parent.
  if (!gui || !row) {
    platform::LogError("LogroPrefab: a collect button outside an achievements row");
    return;
  }
  if (auto* button = GetGameObject().GetComponent<platform::UIButton>()) {
    button->StateColor(platform::UIButton::State::Disabled, colorAzulOscuro);
    button->Interactable(false);
  }
  if (platform::GameObject* label = GetGameObject().FindChild("Label_Recolectar", true)) {
    if (auto* text = label->GetComponent<platform::UILabel>()) text->Key(LogrosGUI::kCompletado);
  }
  platform::GameObject* recompensa = row->FindChild("Sprite_FondoRecompensa", true);
  const platform::GameObject* moneda = recompensa ? recompensa->FindChild("Moneda", true) : nullptr;
  // The flight starts at the coin icon, or at the row itself when the icon is not found.
  const platform::Vector3 desde = (moneda ? moneda : row)->GetTransform().Position();
  if (recompensa) recompensa->SetActive(false);

  platform::Handle<platform::GameObject> efecto;
  if (platform::GameObject* fondo = gui->FondoMonedas()) {
    if (platform::GameObject* made = platform::Resources::Current().Instantiate(PrefabMonedas, fondo)) {
      made->GetTransform().Position(desde);
      efecto = platform::Handle<platform::GameObject>(made);
    }
  }
  // The reward is paid even when no effect could be made; the effect is only decoration.
  const bool pagado = gui->OnRecolectClick(iLogro);
  if (!efecto) return;
  auto* vuelo = efecto->GetComponent<MonedasVuelo>();
  if (!pagado || !vuelo) {
    platform::Destroy(*efecto);
    return;
  }
  vuelo->Objetivo = gui->MonedaTopMenu;
  // OnRecolectClick sets Atractor for the reward it has just paid, so the flag is read only after
  // that call.
  if (gui->Atractor) vuelo->LanzarParticulas();
}

void LogroPrefab::Describe(platform::ComponentType<LogroPrefab>& type) {
  type.Field("iLogro", &LogroPrefab::iLogro)
      .Field("AnchorGUI", &LogroPrefab::AnchorGUI)
      .Field("PrefabMonedas", &LogroPrefab::PrefabMonedas)
      .Field("colorAzulOscuro", &LogroPrefab::colorAzulOscuro);
}
