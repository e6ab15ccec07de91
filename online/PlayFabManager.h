#pragma once
// The client of the online backend. No backend client is linked yet: the goals for the online
// league wait here and nothing is sent. Login, the season-end check and the report itself come
// with their issue.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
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

  // True from the first successful login of the run.
  bool Connected() const { return connected_; }
  // Keeps the name and national-team id for the retries; with no client linked nothing is sent.
  void Login(std::string_view newUserName, std::string_view nationID);
  const std::string& m_Name() const { return name_; }
  const std::string& m_NationID() const { return nationID_; }
  // The title data, after every successful read.
  platform::Event<const std::vector<std::pair<std::string, std::string>>&> OnConfigReadedCallback;

 protected:
  void OnWake() override { platform::StaticInstance<PlayFabManager>::Publish(*this); }

 private:
  int pendingGoals_ = 0;
  bool connected_ = false;
  std::string name_, nationID_;
};
