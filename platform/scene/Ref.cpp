/*
 * Maps handles to live targets through a table of slots, each with a pointer and a generation.
 * Constructing a Tracked takes a slot and destroying it frees the slot for reuse; Resolve returns
 * the pointer only while the generations match.
 */
#include "platform/scene/Ref.h"

#include <vector>

namespace platform {
namespace {
// A slot's pointer and generation side by side: resolving a handle touches one place in memory.
struct Slot {
    Tracked* ptr = nullptr;
    std::uint32_t generation = 0;
};
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};
SlotTable& Slots() {
    static SlotTable table;
    return table;
}

Handle Acquire(Tracked* t) {
    SlotTable& s = Slots();
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    // Taken after emplace_back, which may move the slots and would leave an earlier reference
    // dangling.
    Slot& slot = s.slots[index];
    slot.ptr = t;
    std::uint32_t& gen = slot.generation;
    // Raising the generation on reuse makes old handles to this slot stale. It skips 0, the null
    // mark: 4294967295 is followed by 1.
    gen = gen + 1 == 0 ? 1 : gen + 1;
    ++s.live;
    return Handle{index, gen};
}

void Release(Handle h) {
    SlotTable& s = Slots();
    if (h.index == 0 || h.index >= s.slots.size() || s.slots[h.index].generation != h.generation) return;
    // The generation stays as it is; until reuse, old handles match but read this null pointer.
    s.slots[h.index].ptr = nullptr;
    s.freeSlots.push_back(h.index);
    --s.live;
}
} // namespace

Tracked::Tracked() : handle_(Acquire(this)) {}
Tracked::Tracked(const Tracked&) : handle_(Acquire(this)) {}
Tracked::~Tracked() { Release(handle_); }

namespace detail {
Tracked* Resolve(Handle h) {
    const SlotTable& s = Slots();
    if (h.index >= s.slots.size() || !h.IsValid()) return nullptr;
    const Slot& slot = s.slots[h.index];
    return slot.generation == h.generation ? slot.ptr : nullptr;
}
std::uint32_t LiveHandleCount() { return Slots().live; }
} // namespace detail

} // namespace platform
