#include "menus/HomeGUI.h"

#include "foundation/PlayerMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Text.h"

void HomeGUI::LoadData() {
  PlayerMNG* player = PlayerMNG::Instance();
  if (player && Label_Energia) Label_Energia->Text(platform::text::FormatInt(player->getEnergy()));
}

void HomeGUI::Describe(platform::ComponentType<HomeGUI>& type) {
  type
      .Field("Label_Energia", &HomeGUI::Label_Energia);
}
