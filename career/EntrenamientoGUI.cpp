/*
 * Returns the training tab to its skill panels, opaque again with every level panel hidden, and
 * registers the fields a prefab fills.
 */
#include "career/EntrenamientoGUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UIPanel.h"

void EntrenamientoGUI::ResetPaneles() {
  for (const auto& panel : PanelesHabilidades) {
    if (auto* widgets = panel ? panel->GetComponent<platform::UIPanel>() : nullptr) widgets->Alpha(1.0f);
  }
  for (const auto& panel : PanelesNiveles) {
    if (panel) panel->SetActive(false);
  }
  // Left set, EntrenamientoSeleccionado would keep naming a skill whose level panel is now hidden.
  sTipoEntrenamiento.clear();
}

void EntrenamientoGUI::Describe(platform::ComponentType<EntrenamientoGUI>& type) {
  type.Field("sTipoEntrenamiento", &EntrenamientoGUI::sTipoEntrenamiento)
      .Field("PanelesHabilidades", &EntrenamientoGUI::PanelesHabilidades)
      .Field("PanelesNiveles", &EntrenamientoGUI::PanelesNiveles);
}
