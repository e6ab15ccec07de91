#pragma once
// Game parameters the backend may override; these are the built-in defaults. One set lives with each
// world (the game, a test's world): whoever composes the world creates it, and it is the current one
// for its lifetime, so a test that changes a value cannot leak it into the next.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "foundation/PlayerMNG.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Installed.h"
#include "platform/core/Object.h"

class BVValues {
 public:
  static constexpr const char* DEFAULT_RANKING_LEAGUE = PlayerMNG::kDefaultOnlineLeague;

  BVValues() { platform::Installed<BVValues>::Install(this); }
  ~BVValues();
  BVValues(const BVValues&) = delete;
  BVValues& operator=(const BVValues&) = delete;
  static BVValues& Current() { return platform::Installed<BVValues>::Current(); }

  int JugadasMinimasPartido = 7;
  int ProbabilidadPenaltis = 50;
  int ProbabilidadFaltas = 10;
  float MultiplicadorExp = 1.5f;
  float DivisorExp = 2.0f;
  float ShootForceMultiplier = 0.25f;
  float YForceMultiplier = 1.5f;
  float ZForceMultiplier = 20.0f;
  float EnergiaRecuperadaMultiplier = 0.7f;

  // The difficulty model's tables, by category (under 17 to senior) and by match type (friendly,
  // qualifier, group phase, last 16, quarter-final, semi-final, final). The model takes them at
  // every computation, so a value that arrives after it started still applies to the next match.
  static constexpr std::array<float, 5> kDifficultyCategoryScalar = {0.8f, 0.95f, 1.1f, 1.25f, 1.5f};
  static constexpr std::array<int, 5> kDifficultyCategoryMaxLevel = {4, 8, 12, 16, 20};
  static constexpr std::array<int, 5> kDifficultyCategoryMinLevel = {4, 8, 12, 16, 20};
  static constexpr std::array<float, 7> kDifficultyMatchTypeScalar = {0.9f,   1.0f,  1.05f, 1.1f,
                                                                      1.125f, 1.15f, 1.2f};
  std::array<float, 5> DifficultyCategoryScalar = kDifficultyCategoryScalar;
  std::array<int, 5> DifficultyCategoryMaxLevel = kDifficultyCategoryMaxLevel;
  std::array<int, 5> DifficultyCategoryMinLevel = kDifficultyCategoryMinLevel;
  std::array<float, 7> DifficultyMatchTypeScalar = kDifficultyMatchTypeScalar;

  // All title data, as key and text in the order of the backend's answer.
  using TitleData = std::vector<std::pair<std::string, std::string>>;

  // Takes "DIFFICULTY_CATEGORY_SCALAR", "DIFFICULTY_CATEGORY_MAX_LEVEL", "DIFFICULTY_CATEGORY_MIN_LEVEL"
  // and "DIFFICULTY_MATCH_TYPE_SCALAR" (comma-separated lists). A list that is absent keeps the values
  // held; one that is refused keeps them too, with a log line: a wrong number of cells, a cell that
  // does not parse, a scalar that is not positive, a level below 1, or a lowest level above the
  // highest of its category (then both level lists are refused).
  void SetDifficultyConfig(const TitleData& titleData);
  // Back to the built-in difficulty tables.
  void ResetDifficultyConfig();
  // Takes the title data from every read of the backend client, subscribed once however often
  // it is called.
  void Init();

 private:
  void DropConfigSubscription();

  platform::Handle<platform::Component> configSource_;
  platform::SubscriptionId configSubscription_ = 0;
};
