#pragma once
// One standings row of the standings panel: its qualifying-place mark ("Sprite_HeadGroup") shows
// while bHeadGroup is set, and every label of the row takes the player's colour on his team's row
// and the plain colour on the others. Applied every frame, so whoever sets the flags need not
// repaint.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class RankingPrefabPtosGrupo : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<RankingPrefabPtosGrupo>& type);

  static constexpr const char* kHeadGroup = "Sprite_HeadGroup";

  bool bHeadGroup = false;  // a qualifying place
  bool bMyTeam = false;     // the player's team
  platform::Color colorAzul = platform::Color::Rgb(7, 41, 51);
  platform::Color colorNaranja = platform::Color::Rgb(231, 122, 43);

  // What every frame does; callable at once after setting the flags.
  void Apply();

 protected:
  void OnUpdate() override { Apply(); }

 private:
  // The row's parts, found once: its children do not change.
  void Collect();

  bool collected_ = false;
  platform::Handle<platform::GameObject> headGroup_;
  std::vector<platform::Handle<platform::UILabel>> labels_;
};
