#pragma once
// Toasts by code (1 pack bought, 2 energy full, 4 no drinks, ...). The toast layout comes with
// the menus issue; until then the codes are queued in the order they were asked for.

#include <vector>

#include "foundation/Toasts.h"

class NotificationCenter : public Toasts {
 public:
  void NewNotification(int code) override;
  const std::vector<int>& Pending() const { return pending_; }

 private:
  std::vector<int> pending_;
};
