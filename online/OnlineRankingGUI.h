#pragma once
// The league leaderboard pop-up, built from its template by the menu's online league button. Its
// one static instance tells whether a leaderboard is open; closing it destroys the pop-up.

#include "platform/core/Component.h"
#include "platform/core/StaticInstance.h"

class OnlineRankingGUI : public platform::Component {
 public:
  static OnlineRankingGUI* Instance() { return platform::StaticInstance<OnlineRankingGUI>::Get(); }
  static void Instance(OnlineRankingGUI& open) { platform::StaticInstance<OnlineRankingGUI>::Publish(open); }
};
