/*
 * Puts a text on a shared panel and replays the panel's tweens. The component publishes itself on
 * waking, and callers reach it through Instance.
 */
#include "menus/TextoFlotanteGUI.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/StaticInstance.h"
#include "platform/ui/Tween.h"

TextoFlotanteGUI* TextoFlotanteGUI::Instance() { return platform::StaticInstance<TextoFlotanteGUI>::Get(); }

void TextoFlotanteGUI::OnWake() { platform::StaticInstance<TextoFlotanteGUI>::Publish(*this); }

void TextoFlotanteGUI::TextoFlotante(std::string_view sTexto) {
  // Without a panel the call does nothing, while a missing label still lets the panel play with
  // the text it already had.
  if (!PanelFlotante) return;
  PanelFlotante->SetActive(true);
  if (Texto) Texto->Text(std::string(sTexto));
  // From the start each time, so a second text floats up again instead of staying put.
  for (auto* tween : PanelFlotante->GetComponentsInChildren<platform::Tween>(true)) tween->ResetToBeginning();
  platform::PlayTweens(*PanelFlotante, true);
}

void TextoFlotanteGUI::Describe(platform::ComponentType<TextoFlotanteGUI>& type) {
  type.Field("PanelFlotante", &TextoFlotanteGUI::PanelFlotante).Field("Texto", &TextoFlotanteGUI::Texto);
}
