/*
 * Collects closures under a mutex and runs them outside it, in posting order, on the thread that
 * calls Drain.
 */
#include "platform/core/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> call) {
  std::unique_lock lock(mutex_);
  if (closed_) {
    // Destroyed outside the lock: its captures may be anything.
    lock.unlock();
    call = nullptr;
    return;
  }
  pending_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(pending_);
  }
  // The lock is released by now, so a call may itself use the queue without deadlock.
  for (auto& call : ready) call();
}

void MainThreadQueue::Close() {
  // Declared before the lock, so the dropped closures are destroyed after it is released.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(pending_);
}

bool MainThreadQueue::Closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace platform
