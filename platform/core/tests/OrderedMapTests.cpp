/*
 * Pins down the contract of OrderedMap: entries iterate in the order their keys were first added,
 * lookups work by key, and pointers to values stay put as the map grows. Small tests take one rule
 * at a time, from insertion and removal to copying and moving. The last test runs a long random
 * sequence on the map and on a plain vector side by side and stops at the first difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/OrderedMap.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using Map = OrderedMap<std::string, int>;

// Flattens the map into pairs so one comparison covers keys, values and order together.
std::vector<std::pair<std::string, int>> Entries(const Map& map) {
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& [key, value] : map) entries.emplace_back(key, value);
  return entries;
}

TEST(OrderedMapTest, IteratesInInsertionOrderWhateverTheKeys) {
  Map map;
  EXPECT_TRUE(map.empty());
  // Add, Set and operator[] all create missing keys here, so each must append at the end. The
  // names are not alphabetical: a sorted container would give alpha, bravo, mike, zulu and fail.
  EXPECT_TRUE(map.Add("zulu", 1));
  map.Set("alpha", 2);
  map["mike"] = 3;
  EXPECT_TRUE(map.Add("bravo", 4));
  EXPECT_THAT(map.Keys(), ElementsAre("zulu", "alpha", "mike", "bravo"));
  EXPECT_EQ(map.size(), 4u);
  EXPECT_FALSE(map.empty());
}

TEST(OrderedMapTest, ExistingKeysKeepTheirPlace) {
  Map map;
  map.Add("a", 1);
  map.Add("b", 2);
  map.Add("c", 3);

  EXPECT_FALSE(map.Add("a", 100)) << "Add never overwrites";
  map.Set("b", 20);
  // operator[] returns a reference to the stored value, so 3 becomes 33 in place.
  map["c"] += 30;
  EXPECT_EQ(map["a"], 1);
  EXPECT_EQ(Entries(map), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 20}, {"c", 33}}));

  // Reading through operator[] inserts the key, which is why "new" shows up in Keys() below. Find
  // and Contains are the lookups that add nothing.
  EXPECT_EQ(map["new"], 0) << "a missing key reads as a default at the end";
  EXPECT_THAT(map.Keys(), ElementsAre("a", "b", "c", "new"));
}

TEST(OrderedMapTest, RemoveKeepsTheOthersInOrderAndAReaddedKeyGoesLast) {
  Map map;
  for (const char* key : {"a", "b", "c", "d"}) map.Add(key, 0);
  // The removals take a middle entry, then the first, then the last, so unlinking is exercised at
  // every position and only "c" is left.
  EXPECT_TRUE(map.Remove("b"));
  EXPECT_FALSE(map.Remove("b"));
  EXPECT_FALSE(map.Contains("b"));
  EXPECT_EQ(map.Find("b"), nullptr);
  EXPECT_TRUE(map.Remove("a"));
  EXPECT_TRUE(map.Remove("d"));
  EXPECT_THAT(map.Keys(), ElementsAre("c"));
  map.Set("a", 1);
  EXPECT_THAT(map.Keys(), ElementsAre("c", "a"));

  map.clear();
  EXPECT_TRUE(map.empty());
  // Clearing must empty the key lookup as well as the sequence, or "c" would still be found and
  // the Add below would return false.
  EXPECT_FALSE(map.Contains("c"));
  EXPECT_TRUE(map.Add("c", 5)) << "usable after clear";
  EXPECT_EQ(*map.Find("c"), 5);
}

TEST(OrderedMapTest, LooksUpByViewAndGivesStablePointers) {
  Map map;
  map.Add("home", 1);
  int* home = map.Find(std::string_view("home"));
  ASSERT_NE(home, nullptr);
  // A thousand more entries force growth while the pointer from Find is held. Storage that
  // relocated its entries would change the address compared below.
  for (int i = 0; i < 1000; ++i) map.Add("team" + std::to_string(i), i);
  EXPECT_EQ(map.Find(std::string("home")), home) << "entries never move";
  *home = 7;

  const Map& constMap = map;
  const std::string key = "team500";
  EXPECT_EQ(*constMap.Find(std::string_view(key).substr(0, 7)), 500);
  EXPECT_EQ(*constMap.Find("home"), 7);
  EXPECT_EQ(constMap.Find("team1000"), nullptr);
  EXPECT_TRUE(constMap.Contains(std::string_view("team999")));
  EXPECT_FALSE(constMap.Contains(""));
}

TEST(OrderedMapTest, IterationCanChangeValuesButNotKeys) {
  Map map;
  map.Add("a", 1);
  map.Add("b", 2);
  for (auto& [key, value] : map) value *= 10;
  // The check happens at compile time: the key must be declared const, so loop code cannot change
  // it behind the lookup's back.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(map.begin()->first)>>);
  EXPECT_EQ(*map.Find("b"), 20);
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesEmptyTheSource) {
  Map original;
  original.Add("a", 1);
  original.Add("b", 2);

  Map copy = original;
  copy.Set("a", 10);
  copy.Remove("b");
  copy.Add("c", 3);
  EXPECT_EQ(Entries(original), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(Entries(copy), (std::vector<std::pair<std::string, int>>{{"a", 10}, {"c", 3}}));

  // Assigns over a map that already holds a=10 and c=3, so the old contents must be replaced, not
  // merged.
  copy = original;
  EXPECT_EQ(*copy.Find("b"), 2) << "the copy's index points into the copy";
  // Removing from the source shows whose entries the copy looks up: a lookup still tied to the
  // original would lose "b" here.
  original.Remove("b");
  EXPECT_TRUE(copy.Contains("b"));

  Map moved = std::move(copy);
  EXPECT_THAT(moved.Keys(), ElementsAre("a", "b"));
  EXPECT_EQ(*moved.Find("b"), 2);
  EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): the documented moved-from state.
  EXPECT_FALSE(copy.Contains("a"));
  copy.Add("z", 0);
  EXPECT_THAT(copy.Keys(), ElementsAre("z"));

  // Move assignment must drop the target's own "a" and "b" before taking over "z".
  moved = std::move(copy);
  EXPECT_THAT(moved.Keys(), ElementsAre("z"));
  EXPECT_EQ(moved.Find("a"), nullptr);
}

TEST(OrderedMapTest, WorksWithOtherKeyAndValueTypes) {
  // unique_ptr cannot be copied, so this compiles only if Add and Set move their values in. A null
  // pointer is still a stored value, so key -1 counts as present.
  OrderedMap<int, std::unique_ptr<std::string>> map;
  EXPECT_TRUE(map.Add(30, std::make_unique<std::string>("thirty")));
  EXPECT_TRUE(map.Add(-1, nullptr));
  map.Set(30, std::make_unique<std::string>("again"));
  EXPECT_EQ(**map.Find(30), "again");
  EXPECT_THAT(map.Keys(), ElementsAre(30, -1));
  EXPECT_TRUE(map.Remove(-1));
  EXPECT_FALSE(map.Contains(-1));
}

// Random operations against a plain vector of pairs, which is slow but obviously ordered.
TEST(OrderedMapTest, MatchesASimpleModelUnderRandomOperations) {
  OrderedMap<int, int> map;
  std::vector<std::pair<int, int>> model;
  std::uint32_t state = 12345;
  const auto next = [&state](std::uint32_t bound) {
    // Unsigned arithmetic wraps by definition, and the fixed start value makes a failing run
    // repeatable.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, and bounds of 64 and 4 would use
    // nothing else, so the lowest eight are dropped.
    return static_cast<int>((state >> 8) % bound);
  };
  const auto inModel = [&model](int key) {
    return std::find_if(model.begin(), model.end(), [key](const auto& entry) { return entry.first == key; });
  };
  for (int step = 0; step < 5000; ++step) {
    // With 64 keys over 5000 steps each key comes up about 78 times, so overwriting, removing and
    // adding again all happen often.
    const int key = next(64);
    const int value = next(1000);
    // Looked up before either container changes. Each case alters the model at most once and does
    // not use the iterator afterwards.
    const auto found = inModel(key);
    switch (next(4)) {
      case 0:
        ASSERT_EQ(map.Add(key, value), found == model.end());
        if (found == model.end()) model.emplace_back(key, value);
        break;
      case 1:
        map.Set(key, value);
        if (found == model.end()) {
          model.emplace_back(key, value);
        } else {
          found->second = value;
        }
        break;
      case 2:
        ASSERT_EQ(map.Remove(key), found != model.end());
        if (found != model.end()) model.erase(found);
        break;
      default:
        ASSERT_EQ(map.Contains(key), found != model.end());
        break;
    }
    ASSERT_EQ(map.size(), model.size());
  }
  std::vector<std::pair<int, int>> seen(map.begin(), map.end());
  EXPECT_EQ(seen, model);
  // The comparison above walks the sequence; this one goes through the key lookup, which could be
  // wrong on its own.
  for (const auto& [key, value] : model) EXPECT_EQ(*map.Find(key), value);
}

}  // namespace
}  // namespace platform
