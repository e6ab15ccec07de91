#pragma once
// Multicast events. Handlers run in subscription order. A raise stays correct when a handler
// subscribes (new handlers wait for the next raise), unsubscribes (a removed handler is not called
// again, even later in the same raise) or destroys objects. A subscription owned by an object ends
// when that object is destroyed.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

using SubscriptionId = std::uint64_t;

// Ends an unowned subscription when it goes out of scope.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Cancel(); }

  void Cancel() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { *alive_ = false; }

  // The subscription ends when `owner` is destroyed.
  SubscriptionId Subscribe(const Object& owner, Handler handler) {
    return Add(owner.Token(), std::move(handler));
  }
  // Lives until Unsubscribe is called with the returned id.
  SubscriptionId Subscribe(Handler handler) { return Add(nullptr, std::move(handler)); }
  // Lives until the returned subscription is cancelled or dropped.
  [[nodiscard]] Subscription SubscribeScoped(Handler handler) {
    SubscriptionId id = Add(nullptr, std::move(handler));
    return Subscription([this, id, alive = alive_] {
      if (*alive) Unsubscribe(id);
    });
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& entry : entries_) {
      if (entry->id == id) Remove(*entry);
    }
    Compact();
  }
  // Ends every subscription that `owner` holds on this event.
  void Unsubscribe(const Object& owner) {
    for (auto& entry : entries_) {
      if (entry->owner && entry->owner->target == &owner) Remove(*entry);
    }
    Compact();
  }
  void Clear() {
    for (auto& entry : entries_) Remove(*entry);
    Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = *entries_[i];
      if (entry.removed) continue;
      if (entry.owner && !entry.owner->target) {
        Remove(entry);
        continue;
      }
      entry.handler(args...);
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  // Live subscriptions (those whose owner is gone no longer count).
  std::size_t Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& entry) {
      return !entry->removed && (!entry->owner || entry->owner->target);
    }));
  }

 private:
  // Entries are boxed so a handler being called keeps its address while others subscribe.
  struct Entry {
    SubscriptionId id;
    std::shared_ptr<LifeToken> owner;
    Handler handler;
    bool removed = false;
  };

  SubscriptionId Add(std::shared_ptr<LifeToken> owner, Handler handler) {
    SubscriptionId id = ++lastId_;
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(owner), std::move(handler)}));
    return id;
  }
  void Remove(Entry& entry) {
    entry.removed = true;
    dirty_ = true;
  }
  void Compact() {
    if (raising_ > 0 || !dirty_) return;
    std::erase_if(entries_, [](const auto& entry) { return entry->removed; });
    dirty_ = false;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  SubscriptionId lastId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
