#pragma once
// The menu shell's switches that lower screens use: to the shop (the career's widgets), home (the
// match screen once a match is over) and the weekly league's standings (the statistics panel); and
// the pop-ups that follow a match. Both sit above the screens that call them, so these find them
// by the role they play and never name them.

#include "platform/core/Component.h"

class MenuShellView : public platform::Component {
 public:
  virtual void OnStoreClick() = 0;
  virtual void OnHomeClick() = 0;
  virtual void OnOnlineRankingClick() = 0;
};

// The pop-ups that follow a match (the campaign's end first), which the match screen opens when
// the results screen is skipped.
class MatchInfoPopUps : public platform::Component {
 public:
  virtual void ShowInfoIfNeed() = 0;
};
