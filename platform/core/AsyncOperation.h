#pragma once
// Work that finishes on a later frame (scene loads, requests answered by a worker thread).
// Routines can wait for one; its producer completes it on the main thread.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && succeeded_; }
  float Progress() const { return done_ ? 1.0f : progress_; }

  void SetProgress(float progress) { progress_ = progress; }
  // Runs the completion callbacks once; later calls are ignored.
  void Complete(bool succeeded) {
    if (done_) return;
    done_ = true;
    succeeded_ = succeeded;
    auto callbacks = std::move(onCompleted_);
    for (auto& callback : callbacks) callback(succeeded);
  }
  // Called when the operation completes, or at once when it already has.
  void OnCompleted(std::function<void(bool succeeded)> callback) {
    if (done_) {
      callback(succeeded_);
    } else {
      onCompleted_.push_back(std::move(callback));
    }
  }

 private:
  bool done_ = false;
  bool succeeded_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void(bool)>> onCompleted_;
};

using AsyncOp = std::shared_ptr<AsyncOperation>;

}  // namespace platform
