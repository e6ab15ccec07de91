#pragma once
// The two free reward boxes: the free box and the scorer box with its goal count. So far only the
// state the file "Rewards.txt" carries and its save routine exist; the timers, the first start that
// creates the file, loading and opening the boxes come with their issue.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticInstance.h"
#include "platform/core/WallClock.h"

class RewardsMNG : public platform::Component {
 public:
  static constexpr const char* kSaveFile = "/Rewards.txt";

  static RewardsMNG* Instance() { return platform::StaticInstance<RewardsMNG>::Get(); }

  platform::TimePoint DateQuick{};  // when the free box is ready
  int quickCounter = 0;
  platform::TimePoint DateSlow{};  // when the scorer box starts counting goals
  int slowCounter = 0;
  int goalCounter = 0;
  bool dataSaved = false;  // written at least once in this run

  // Rewrites the file at once when it exists, then ends after one frame.
  platform::Routine SaveData();

 protected:
  void OnWake() override { platform::StaticInstance<RewardsMNG>::Publish(*this); }
};
