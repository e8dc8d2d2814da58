#include "platform/scene/Ref.h"

#include <vector>

namespace platform {
namespace {
struct SlotTable {
    std::vector<Tracked*> ptrs{nullptr};        // slot 0 is never used
    std::vector<std::uint32_t> generations{0};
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
        index = static_cast<std::uint32_t>(s.ptrs.size());
        s.ptrs.push_back(nullptr);
        s.generations.push_back(0);
    }
    s.ptrs[index] = t;
    std::uint32_t& gen = s.generations[index];
    gen = gen + 1 == 0 ? 1 : gen + 1;
    ++s.live;
    return Handle{index, gen};
}

void Release(Handle h) {
    SlotTable& s = Slots();
    if (h.index == 0 || h.index >= s.ptrs.size() || s.generations[h.index] != h.generation) return;
    s.ptrs[h.index] = nullptr;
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
    if (h.index >= s.ptrs.size() || s.generations[h.index] != h.generation || h.generation == 0) return nullptr;
    return s.ptrs[h.index];
}
std::uint32_t LiveHandleCount() { return Slots().live; }
} // namespace detail

} // namespace platform
