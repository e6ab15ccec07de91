#pragma once
// The one rule for a manager's static instance (`PlayerMNG::Instance()` and the like): the component
// publishes itself when it wakes, the last to wake wins, and the instance reads empty once that
// component is destroyed, so a restarted game finds the fresh one.

#include "platform/core/Object.h"

namespace platform {

template <class T>
class StaticInstance {
 public:
  static T* Get() { return instance_.Get(); }
  static void Publish(T& component) { instance_ = &component; }

 private:
  static inline Handle<T> instance_;
};

}  // namespace platform
