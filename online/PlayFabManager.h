#pragma once
// The client of the online backend. No backend client is linked yet: the goals for the online
// league wait here and nothing is sent. Login, the season-end check and the report itself come
// with their issue.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class PlayFabManager : public platform::Component {
 public:
  // The cached component, else the one in the scene; logs "NO PlayFabManager" when there is none.
  static PlayFabManager* Instance();

  // Goals of the player's footballer in a career match, for the online goals league.
  void AddGoals(int goals);
  // Goals handed over and not sent yet.
  int PendingGoals() const { return pendingGoals_; }

 private:
  static inline platform::Handle<PlayFabManager> instance;
  int pendingGoals_ = 0;
};
