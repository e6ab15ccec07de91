/*
 * Reports whether one of four game panels is switched on, and takes a card game's play buttons and
 * the back button out of use while the store covers it. AbrirTienda and CerrarTienda share
 * CoverGame, which remembers nothing and looks up the showing panel afresh. The same panel must
 * therefore be showing at both calls, or its buttons stay hidden.
 */
#include "casino/CasinoGUI.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UIHitBox.h"

namespace {

void SetOn(const platform::Handle<platform::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

bool CasinoGUI::JuegoActivo() const {
  // The panel's own switch counts here, even under an inactive parent; CoverGame asks for the
  // whole hierarchy.
  for (const auto* game : {&oJuegoBlackjack, &oCartaAlta, &oSlots, &oCarreraCaballos}) {
    if (*game && (*game)->ActiveSelf()) return true;
  }
  return false;
}

void CasinoGUI::AbrirTienda() { CoverGame(true); }

void CasinoGUI::CerrarTienda() { CoverGame(false); }

void CasinoGUI::CoverGame(bool covered) {
  if (oJuegoBlackjack && oJuegoBlackjack->ActiveInHierarchy()) {
    SetOn(BotonBlackjackPlay, !covered);
    SetOn(BotonBlackjackRebbet, !covered);
  } else if (oCartaAlta && oCartaAlta->ActiveInHierarchy()) {
    SetOn(BotonCartaAltaPlay, !covered);
  } else {
    return;
  }
  if (auto* box = oVolver ? oVolver->GetComponent<platform::UIHitBox>() : nullptr) box->Enabled(!covered);
}

void CasinoGUI::Describe(platform::ComponentType<CasinoGUI>& type) {
  type.Field("oJuegoBlackjack", &CasinoGUI::oJuegoBlackjack)
      .Field("oCartaAlta", &CasinoGUI::oCartaAlta)
      .Field("oSlots", &CasinoGUI::oSlots)
      .Field("oCarreraCaballos", &CasinoGUI::oCarreraCaballos)
      .Field("oVolver", &CasinoGUI::oVolver)
      .Field("BotonBlackjackPlay", &CasinoGUI::BotonBlackjackPlay)
      .Field("BotonBlackjackRebbet", &CasinoGUI::BotonBlackjackRebbet)
      .Field("BotonCartaAltaPlay", &CasinoGUI::BotonCartaAltaPlay);
}
