#pragma once
// The client of the online backend. No backend client is linked yet: the goals for the online
// league wait here and nothing is sent. Login, the season-end check and the report itself come
// with their issue.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StaticInstance.h"

class PlayFabManager : public platform::Component {
 public:
  // Logs "NO PlayFabManager" when it reads empty.
  static PlayFabManager* Instance();

  // Goals of the player's footballer in a career match, for the online goals league.
  void AddGoals(int goals);
  // Goals handed over and not sent yet.
  int PendingGoals() const { return pendingGoals_; }

 protected:
  void OnWake() override { platform::StaticInstance<PlayFabManager>::Publish(*this); }

 private:
  int pendingGoals_ = 0;
};
