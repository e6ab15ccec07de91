#pragma once
// Results that worker threads hand back to the main thread. A worker posts a closure, usually with
// the weak handle of the object that asked for the work; the engine runs what was posted at the
// start of each frame, in the order it came, and drops a post whose owner has been destroyed, so a
// late answer never reaches a component that is gone.
//
// Workers keep the queue by shared pointer: it outlives the engine, which closes it when it ends,
// and a post to a closed queue is dropped on the spot.

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class MainThreadQueue {
 public:
  // Any thread. `call` runs on the main thread unless the queue is closed first.
  void Post(std::function<void()> call);
  // Any thread, with a handle taken on the main thread; the handle is only read on the main thread.
  template <class T>
  void Post(Handle<T> owner, std::function<void()> call) {
    Post([owner = std::move(owner), call = std::move(call)] {
      if (owner) call();
    });
  }

  // Main thread: runs what was posted before this call; posts made meanwhile wait for the next.
  void Drain();
  // Drops what is pending and every later post.
  void Close();
  bool Closed() const;
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  bool closed_ = false;
};

}  // namespace platform
