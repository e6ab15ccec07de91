#pragma once
// The difficulty model, on a child of "Managers": how strong the next rival is against the player,
// and the score the match is steered towards. Nothing is saved; the run of upsets lives only as long
// as the app runs.

#include <array>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

class Calendario;
class Data;
class ItemsMNG;
class PlayerMNG;
class SuperManager;

class DificultyMNG : public platform::Component {
 public:
  static DificultyMNG* Instance() { return platform::StaticInstance<DificultyMNG>::Get(); }

  platform::Handle<platform::GameObject> Managers;
  // The player's level (plus offset) to the rival's level: the rivals grow with the player, about
  // one rival level for every two and a half of the player's. The category bounds usually decide.
  platform::AnimationCurve curveLevel = platform::AnimationCurve::Linear(1.0f, 1.0f, 50.0f, 20.0f);
  // How lopsided the match is (0 to 1) to the expected goal difference: even sides still see goals
  // (about 1.3, so the score draws have room), a mismatch about 4.
  platform::AnimationCurve curveGoalsDiff = platform::AnimationCurve::Linear(0.0f, 1.3f, 1.0f, 4.0f);
  // A qualification stage's matchday to a factor on the rival's equipment and training: rivals
  // start a little softer and harden towards the end of the stage.
  platform::AnimationCurve curveMatches = platform::AnimationCurve::Linear(1.0f, 0.9f, 10.0f, 1.1f);
  std::array<float, 5> CategoryDificulty_Scalars = {0.8f, 0.95f, 1.1f, 1.25f, 1.5f};
  std::array<int, 5> Category_MaxRivals = {1, 2, 3, 4, 5};
  std::array<int, 5> Category_MinRivals = {1, 2, 3, 4, 5};
  float Sub17 = 0.8f;
  float Sub19 = 0.95f;
  float Sub21 = 1.1f;
  float Sub23 = 1.25f;
  float WorldStar = 1.5f;
  int Sub17_MaxRival = 4;
  int Sub19_MaxRival = 8;
  int Sub21_MaxRival = 12;
  int Sub23_MaxRival = 16;
  int WorldStar_MaxRival = 20;
  int Sub17_MinRival = 4;
  int Sub19_MinRival = 8;
  int Sub21_MinRival = 12;
  int Sub23_MinRival = 16;
  int WorldStar_MinRival = 20;
  float Friendly = 0.9f;
  float Qualifier = 1.0f;
  float GroupPhase = 1.05f;
  float FinalSixteen = 1.1f;
  float FinalEight = 1.125f;
  float SemiFinalDificulty = 1.15f;
  float FinalDificulty = 1.2f;
  float FinalSixteen_Bonus = 0.25f;
  float FinalEight_Bonus = 0.33f;
  float SemiFinalDificulty_Bonus = 0.4f;
  float FinalDificulty_Bonus = 1.0f;
  int OutStadisticsMatchInRow = 2;
  int PlayerGoalsOffset = 1;
  platform::Handle<SuperManager> superManager;
  platform::Handle<PlayerMNG> playerMNG;
  platform::Handle<Calendario> calendar;
  platform::Handle<Data> infoData;
  platform::Handle<ItemsMNG> itemsMNG;
  int player_category = 0;
  int player_level = 0;
  float player_training = 0.0f;
  float player_equip = 0.0f;
  float player_team = 0.0f;
  float rival_training = 0.0f;
  float rival_level = 0.0f;
  float rival_equip = 0.0f;
  float rival_team = 0.0f;
  float goal_dif = 0.0f;
  float category_scalar = 1.0f;
  float matchType_scalar = 1.0f;
  float teams_ratio = 1.0f;
  int outStadisticInRow = 0;
  bool isPlaying = false;
  // A new career's player, untrained and without equipment, meets his first rivals about level.
  float lvl_offset = 0.0f;
  float equip_offset = 5.0f;
  float training_offset = 10.0f;
  float PlayerTeamStrength = 0.8f;
  float PlayerWinProbability = 50.0f;

  // Both sides' strengths for the current fixture.
  void Calculate();
  // {goals of the player's team, goals of the rival}: Calculate, then DrawResult on its numbers.
  std::array<int, 2> CalculateResult();
  // The target score for an overall ratio and an expected goal difference; updates
  // PlayerWinProbability and the run of upsets.
  std::array<int, 2> DrawResult(float ratio, float goalDif);

  // Positive when A (the player) is the stronger, 0 when both are equal, within -1..1.
  static float GetRatio(float A, float B);
  float GetTrainingRatio() const { return GetRatio(player_training, rival_training); }
  float GetEquipRatio() const { return GetRatio(player_equip, rival_equip); }
  float GetTeamRatio() const { return GetRatio(player_team, rival_team); }
  float GetLevelRatio() const { return GetRatio(static_cast<float>(player_level), rival_level); }
  float GetOverallRatio() const;
  float GetGoalDif() const { return goal_dif; }
  int GetDificulty() const { return 0; }

  // An integer from `from` to `to`, both included; `from` when the range is empty (to < from), which
  // a flat goal curve can cause.
  static int DrawFromTo(int from, int to);

 protected:
  void OnWake() override { platform::StaticInstance<DificultyMNG>::Publish(*this); }
  void OnStart() override;

 private:
  void TakeRemoteTables();
  void MatchType(float& c);
};
