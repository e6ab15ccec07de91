#pragma once
// The one running instance of a platform service (preferences, resources, texts) that game code
// reaches without being handed it. Whoever owns the service installs it and takes it out again.

#include <cassert>

namespace platform {

template <class T>
class Installed {
 public:
  static T& Current() {
    assert(current_ && "service not installed");
    return *current_;
  }
  static bool IsInstalled() { return current_ != nullptr; }
  static void Install(T* instance) { current_ = instance; }

 private:
  static inline T* current_ = nullptr;
};

}  // namespace platform
