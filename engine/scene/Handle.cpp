#include "engine/scene/Handle.h"

#include <algorithm>

namespace zk {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty: the null handle
  return slots;
}

std::vector<uint32_t>& HandleTable::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

Handle HandleTable::Register(void* target) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    // Growth may move the slots, and Resolve would then read freed memory through the old pointer.
    view_ = {slots.data(), static_cast<uint32_t>(slots.size())};
  }
  slots[index].target = target;
  return {index, slots[index].generation};
}

void HandleTable::Release(Handle handle) {
  auto& slots = Slots();
  if (handle.index == 0 || handle.index >= slots.size()) return;
  Slot& slot = slots[handle.index];
  // A second release of the same handle stops here, as the generation has moved on.
  if (slot.generation != handle.generation) return;
  slot.target = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // wrapped: skip the null generation
  FreeSlots().push_back(handle.index);
}

void HandleTable::Reserve(size_t more) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  // The free slots are not counted: churn elsewhere may have taken them by
  // then. Slots are small and a growth in play copies them all: twice the room.
  const size_t need = slots.size() + more;
  if (need > slots.capacity()) {
    slots.reserve(std::max(2 * need, 2 * slots.capacity()));
    view_ = {slots.data(), static_cast<uint32_t>(slots.size())};
  }
  // Every slot may come back to the free list.
  if (free.capacity() < slots.capacity()) free.reserve(slots.capacity());
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeSlots().size(); }

}  // namespace zk
