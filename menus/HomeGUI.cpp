#include "menus/HomeGUI.h"

#include "foundation/PlayerMNG.h"
#include "platform/core/Text.h"

void HomeGUI::LoadData() {
  PlayerMNG* player = PlayerMNG::Instance();
  if (player && Label_Energia) Label_Energia->Text(platform::text::FormatInt(player->getEnergy()));
}
