#pragma once
// Weak handles to scene objects and components: an index into one process-wide slot table plus a
// generation. A handle reads as null once its target is destroyed, even if the slot is reused.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace platform {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 = null
    // Handed out to a target (alive or since destroyed); only resolving it says whether it lives.
    bool IsValid() const { return generation != 0; }
    bool operator==(const Handle&) const = default;
};

// Base of everything a handle can point at.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&);            // a copy gets its own slot
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();
    Handle handle() const { return handle_; }

    // Objects and components start on a cache line, so the few fields a frame reads of each share
    // as few lines as they can.
    static void* operator new(std::size_t size) { return ::operator new(size, std::align_val_t{64}); }
    static void operator delete(void* p, std::size_t size) { ::operator delete(p, size, std::align_val_t{64}); }

private:
    Handle handle_;
};

namespace detail {
Tracked* Resolve(Handle h);
std::uint32_t LiveHandleCount();
// True when the handle's target is a T, or is gone (a gone target reads as null through any Ref).
template <class T>
bool Holds(Handle h) {
    const Tracked* target = Resolve(h);
    return !target || dynamic_cast<const T*>(target) != nullptr;
}
} // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : h_(target ? target->handle() : Handle{}) {}
    Ref(const T& target) : h_(target.handle()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : h_(other.handle()) {}

    // A handle of another type would be read as a T: debug builds stop there.
    static Ref FromHandle(Handle h) {
        assert(detail::Holds<T>(h) && "Ref<T>::FromHandle: the handle's object is not a T");
        Ref r;
        r.h_ = h;
        return r;
    }

    T* get() const { return static_cast<T*>(detail::Resolve(h_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return h_ == o.h_ || (!get() && !o.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    Handle handle() const { return h_; }
    void reset() { h_ = {}; }

private:
    Handle h_;
};

} // namespace platform
