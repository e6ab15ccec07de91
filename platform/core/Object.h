#pragma once
// Base of everything that lives in a scene, and the weak handles that point at it.

#include <cassert>
#include <memory>
#include <type_traits>

namespace platform {

class Object;

// Shared by an object and every handle to it; the engine clears it when the object is destroyed.
struct LifeToken {
  Object* target = nullptr;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>(LifeToken{this})) {}
  virtual ~Object() { token_->target = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  std::shared_ptr<LifeToken> token_;
};

// A reference to a scene object or component that reads empty once the target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : token_(target ? target->Token() : nullptr), target_(target) {}
  Handle(T& target) : Handle(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const { return token_ && token_->target ? target_ : nullptr; }
  T* operator->() const {
    T* target = Get();
    assert(target && "handle to a destroyed object");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    token_.reset();
    target_ = nullptr;
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

 private:
  std::shared_ptr<LifeToken> token_;
  T* target_ = nullptr;
};

// A handle to a more derived type, empty when the target is not one.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& from) {
  return Handle<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace platform
