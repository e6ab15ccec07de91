// Material properties and shared textures: what a drawing reads back is what was last set, and a
// texture drawn into later is seen through every material holding it.

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Material.h"
#include "platform/storage/Resources.h"

namespace {

using platform::Color;
using platform::Material;

TEST(Material, KeepsEachKindOfPropertyAndCountsItsChanges) {
  Material kit("Kit");
  EXPECT_FALSE(kit.GetColor("_ShirtColor"));
  EXPECT_EQ(kit.GetTexture("_ShirtTex"), nullptr);

  kit.SetColor("_ShirtColor", Color(1, 0, 0));
  kit.SetColor("_ShirtColor", Color(0, 0, 1));
  kit.SetFloat("_Glossiness", 0.5f);
  EXPECT_EQ(kit.GetColor("_ShirtColor")->b, 1.0f);
  EXPECT_EQ(*kit.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(kit.Version(), 3u);

  auto stripes = std::make_shared<platform::Texture>();
  stripes->name = "Rayas";
  kit.SetTexture("_ShirtTex", stripes);
  EXPECT_EQ(kit.GetTexture("_ShirtTex")->name, "Rayas");
  kit.SetTexture("_ShirtTex", nullptr);
  EXPECT_EQ(kit.GetTexture("_ShirtTex"), nullptr) << "a texture can be taken off again";
}

TEST(Material, ANamedTextureIsSharedSoLaterDrawingShowsEverywhere) {
  platform::Resources resources(BRIVANTIX_DATA_DIR);
  const auto target = resources.GetTexture("RT_NamePlayer");
  Material first("A");
  Material second("B");
  first.SetTexture("_DecalTex", resources.GetTexture("RT_NamePlayer"));
  second.SetTexture("_DecalTex", target);

  target->SetText("LUIS");
  EXPECT_EQ(first.GetTexture("_DecalTex")->text, "LUIS");
  EXPECT_EQ(second.GetTexture("_DecalTex"), first.GetTexture("_DecalTex"));
}

}  // namespace
