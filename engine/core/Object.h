#pragma once
#include <atomic>
#include <memory>

namespace engine {

// Base of everything the engine creates and destroys: scene objects, transforms, components and
// assets. A Ref to an Object can tell when its target has been destroyed.
class Object {
 public:
  Object() = default;
  Object(const Object&) : Object() {}  // a copy is a new object with its own life and id
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // Unique among the objects of a run, never zero, fixed for the object's life.
  int GetInstanceID() const { return instanceId_; }

 private:
  struct Life {};
  static int NextInstanceID() {
    static std::atomic<int> last{0};
    return ++last;
  }
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
  int instanceId_ = NextInstanceID();
  template <class T>
  friend class Ref;
};

// Non-owning reference that reads as empty once the target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) life_ = static_cast<const Object*>(target)->life_;
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the reference once pointed at an object that no longer exists.
  bool IsDestroyed() const { return target_ && life_.expired(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<Object::Life> life_;
};

}  // namespace engine
