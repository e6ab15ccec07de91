/*
 * Turns the backend's title data into the difficulty tables of one BVValues. Init subscribes to
 * the client, whose reads then reach SetDifficultyConfig; there each list is looked up by key,
 * parsed whole and only then assigned, so a table is replaced completely or left as it was. The
 * callback holds a bare this, so the subscription has to end before the object does.
 */
#include "online/BVValues.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "online/PlayFabManager.h"
#include "platform/core/Text.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

constexpr std::string_view kCategoryScalarKey = "DIFFICULTY_CATEGORY_SCALAR";
constexpr std::string_view kCategoryMaxLevelKey = "DIFFICULTY_CATEGORY_MAX_LEVEL";
constexpr std::string_view kCategoryMinLevelKey = "DIFFICULTY_CATEGORY_MIN_LEVEL";
constexpr std::string_view kMatchTypeScalarKey = "DIFFICULTY_MATCH_TYPE_SCALAR";

// Returns the first match, so with a duplicated key the earlier entry wins. Null means absent,
// which differs from a present but empty text. The pointer leads into titleData and lasts no
// longer than that does.
const std::string* Find(const BVValues::TitleData& titleData, std::string_view key) {
  for (const auto& [name, value] : titleData) {
    if (name == key) return &value;
  }
  return nullptr;
}

void Refuse(std::string_view key, std::string_view text, std::string_view why) {
  Debugger::LogWarning(DebugTags::PLAYFAB, "BVValues: " + std::string(key) + " refused (" + std::string(why) +
                                               "): " + platform::text::Printable(text));
}

// Scalars multiply strengths: only positive ones make sense.
template <std::size_t N>
std::optional<std::array<float, N>> ParseScalars(std::string_view key, std::string_view text) {
  const auto cells = platform::text::Split(text, ',');
  // The count has to be right before the loop, which reads cells[i] for N cells without another
  // check.
  if (cells.size() != N) {
    Refuse(key, text, "needs " + std::to_string(N) + " values");
    return std::nullopt;
  }
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<float> value = platform::text::ParseFloat(cells[i]);
    // Written as a negated comparison so that NaN is refused too; a test for <= 0 would let it
    // through.
    if (!value || !(*value > 0.0f)) {
      Refuse(key, text, "value " + std::to_string(i + 1) + " is not a positive number");
      return std::nullopt;
    }
    values[i] = *value;
  }
  return values;
}

// Levels are on the player's scale, which starts at 1.
std::optional<std::array<int, 5>> ParseLevels(std::string_view key, std::string_view text) {
  const auto cells = platform::text::Split(text, ',');
  if (cells.size() != 5) {
    Refuse(key, text, "needs 5 values");
    return std::nullopt;
  }
  std::array<int, 5> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<int> value = platform::text::ParseInt(cells[i]);
    if (!value || *value < 1) {
      Refuse(key, text, "value " + std::to_string(i + 1) + " is not a level");
      return std::nullopt;
    }
    values[i] = *value;
  }
  return values;
}

}  // namespace

void BVValues::SetDifficultyConfig(const TitleData& titleData) {
  if (const std::string* text = Find(titleData, kCategoryScalarKey)) {
    if (auto values = ParseScalars<5>(kCategoryScalarKey, *text)) DifficultyCategoryScalar = *values;
  }
  if (const std::string* text = Find(titleData, kMatchTypeScalarKey)) {
    if (auto values = ParseScalars<7>(kMatchTypeScalarKey, *text)) DifficultyMatchTypeScalar = *values;
  }

  // The two level lists bound the same range, so they are checked together: a new highest level
  // may come with a new lowest one.
  const std::string* maxText = Find(titleData, kCategoryMaxLevelKey);
  const std::string* minText = Find(titleData, kCategoryMinLevelKey);
  std::optional<std::array<int, 5>> maxLevels =
      maxText ? ParseLevels(kCategoryMaxLevelKey, *maxText) : std::nullopt;
  std::optional<std::array<int, 5>> minLevels =
      minText ? ParseLevels(kCategoryMinLevelKey, *minText) : std::nullopt;
  if (!maxLevels && !minLevels) return;
  // A list that is absent or was refused is replaced by the one held, so a single new list is
  // still checked against its partner. From the built-in tables, highest levels "3,8,12,16,20"
  // alone fail at category 0, because 4 is above 3; sent with the same list as lowest levels they
  // pass.
  const std::array<int, 5> highest = maxLevels.value_or(DifficultyCategoryMaxLevel);
  const std::array<int, 5> lowest = minLevels.value_or(DifficultyCategoryMinLevel);
  for (std::size_t i = 0; i < highest.size(); ++i) {
    if (lowest[i] > highest[i]) {
      Debugger::LogWarning(DebugTags::PLAYFAB, "BVValues: difficulty levels refused: category " +
                                                   std::to_string(i) + " has its lowest level " +
                                                   std::to_string(lowest[i]) + " above its highest " +
                                                   std::to_string(highest[i]));
      // Leaves before either level table is written. Scalars assigned above stay in force.
      return;
    }
  }
  DifficultyCategoryMaxLevel = highest;
  DifficultyCategoryMinLevel = lowest;
}

void BVValues::ResetDifficultyConfig() {
  DifficultyCategoryScalar = kDifficultyCategoryScalar;
  DifficultyCategoryMaxLevel = kDifficultyCategoryMaxLevel;
  DifficultyCategoryMinLevel = kDifficultyCategoryMinLevel;
  DifficultyMatchTypeScalar = kDifficultyMatchTypeScalar;
}

BVValues::~BVValues() {
  DropConfigSubscription();
  platform::Installed<BVValues>::Install(nullptr);
}

void BVValues::DropConfigSubscription() {
  // The cast holds because Init is the only place that sets configSource_, and it stores a
  // PlayFabManager.
  if (auto* old = static_cast<PlayFabManager*>(configSource_.Get())) {
    old->OnConfigReadedCallback.Unsubscribe(configSubscription_);
  }
  configSource_.Reset();
}

void BVValues::Init() {
  PlayFabManager* client = PlayFabManager::Instance();
  // Without a client, an earlier subscription is left in place.
  if (!client) return;
  // Has to run before the two fields are overwritten: unsubscribing needs the old source together
  // with the old id.
  DropConfigSubscription();
  configSource_ = client;
  configSubscription_ = client->OnConfigReadedCallback.Subscribe(
      [this](const TitleData& titleData) { SetDifficultyConfig(titleData); });
}
