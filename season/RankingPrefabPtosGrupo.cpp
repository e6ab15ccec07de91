/*
 * Finds a row's mark and labels on the first Apply, then shows or hides the mark and tints the
 * labels from the row's two flags on each call.
 */
#include "season/RankingPrefabPtosGrupo.h"

#include "platform/core/ComponentRegistry.h"

// collected_ is set before the search, so a row that has no mark or labels is not searched again
// on the next frame.
void RankingPrefabPtosGrupo::Collect() {
  collected_ = true;
  platform::GameObject& row = GetGameObject();
  headGroup_ = row.FindChild(kHeadGroup, true);
  for (platform::UILabel* label : row.GetComponentsInChildren<platform::UILabel>(true))
    labels_.emplace_back(label);
}

void RankingPrefabPtosGrupo::Apply() {
  if (!collected_) Collect();
  if (headGroup_) headGroup_->SetActive(bHeadGroup);
  const platform::Color& color = bMyTeam ? colorNaranja : colorAzul;
  for (const auto& label : labels_) {
    if (label) label->Tint(color);
  }
}

void RankingPrefabPtosGrupo::Describe(platform::ComponentType<RankingPrefabPtosGrupo>& type) {
  type.Field("bHeadGroup", &RankingPrefabPtosGrupo::bHeadGroup)
      .Field("bMyTeam", &RankingPrefabPtosGrupo::bMyTeam)
      .Field("colorAzul", &RankingPrefabPtosGrupo::colorAzul)
      .Field("colorNaranja", &RankingPrefabPtosGrupo::colorNaranja);
}
