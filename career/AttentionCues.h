#pragma once
// The menu's attention cues as the career facade refreshes them after every snapshot.

#include "platform/core/Component.h"

class AttentionCues : public platform::Component {
 public:
  virtual void LoadData() = 0;
};
