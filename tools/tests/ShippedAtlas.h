#pragma once
// A shipped atlas as the content tests read it ("Common" unless named): a missing atlas fails the
// test and reads as an empty one, so the checks that follow report what is missing instead of
// crashing.

#include <gtest/gtest.h>

#include <string_view>

#include "platform/testing/TestWorld.h"
#include "platform/ui/SpriteAtlas.h"

inline const platform::SpriteAtlas& ShippedAtlas(platform::testing::TestWorld& world,
                                                 std::string_view name = "Common") {
  const platform::SpriteAtlas* atlas = world.Ui().Atlases().Get(name);
  if (!atlas) ADD_FAILURE() << "no " << name << " atlas";
  static const platform::SpriteAtlas empty;
  return atlas ? *atlas : empty;
}
