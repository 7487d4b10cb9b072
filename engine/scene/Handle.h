#pragma once
// Weak handles: a slot index plus a generation. A slot's generation moves on
// when its object dies, so every handle taken before reads as null afterwards,
// even when the slot is reused by a newer object.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/scene/BlockPool.h"

namespace zk {

struct Handle {
  uint32_t index = 0;  // 0 is never handed out, so a default handle is null
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
};

class HandleTable {
 public:
  static Handle Register(void* target);
  static void Release(Handle handle);
  // Inline: every Ref read goes through here, thousands of times a frame.
  static void* Resolve(Handle handle) {
    if (handle.index >= view_.size) return nullptr;
    const Slot& slot = view_.slots[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
  }
  static size_t LiveCount();
  // Room for `more` new slots, so as many registrations never grow the table.
  static void Reserve(size_t more);
  // Asks for the slot's line ahead of a Resolve; never faults.
  static void Prefetch(Handle handle) {
    if (handle.index < view_.size) __builtin_prefetch(&view_.slots[handle.index]);
  }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeSlots();
  // The slots as Resolve reads them, set whenever the list grows. Zero until
  // the first Register, so it needs no start-up order; slot 0, the null
  // handle's, never holds a target.
  struct View {
    const Slot* slots;
    uint32_t size;
  };
  static inline View view_{nullptr, 0};
};

// Base of everything a Ref can point at: scene objects and components.
class Object {
 public:
  Object() : handle_(HandleTable::Register(this)) {}
  virtual ~Object() { HandleTable::Release(handle_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }

  // Objects and components come and go by the thousand: their memory is pooled.
  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

 private:
  Handle handle_;
};

// A weak reference that reads as null once its target is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target)          // NOLINT(google-explicit-constructor)
      : target_(target), handle_(target ? target->handle() : Handle{}) {}
  template <typename U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT(google-explicit-constructor)

  T* get() const { return HandleTable::Resolve(handle_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // Asks for the handle's slot and the target's first line ahead of a get()
  // in a long walk; reads nothing, so a dead target is harmless.
  void Prefetch() const {
    HandleTable::Prefetch(handle_);
    __builtin_prefetch(target_);
  }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  // Whether both were taken of the same target; reads neither, so a walk
  // over many handles costs no look-ups.
  bool SameAs(const Ref& other) const { return target_ == other.target_ && handle_ == other.handle_; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* target_ = nullptr;
  Handle handle_;
};

}  // namespace zk
