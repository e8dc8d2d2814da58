#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the engine once per frame,
// after the per-frame steps. Write them as member functions returning Routine; pass parameters by
// value, never make a capturing lambda a routine, and re-check every Ref after each wait.
//
//   Routine Door::OpenLater(float delay) {
//       co_await WaitSeconds(delay);       // scaled time: frozen while the time scale is 0
//       co_await NextFrame();
//       co_await Blink();                   // runs another routine to its end
//   }
//   StartRoutine("OpenLater", OpenLater(2.0f));
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

namespace platform {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : std::uint8_t { None, NextFrame, Scaled, Realtime, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        bool finished = false;
        std::int64_t suspendedFrame = 0;
        // What the wait needs, by its kind: the deadline (Scaled, Realtime), the awaited routine
        // (Child) or the predicate (Until). The last two are owned while the wait lasts.
        union {
            double deadline = 0.0;
            void* childFrame;
            std::function<bool()>* until;
        };
        Handle child() const { return wait == WaitKind::Child ? Handle::from_address(childFrame) : Handle{}; }

        // A frame starts on a cache line, so a small routine's frame, which a per-frame loop reads
        // on every resume, spans as few lines as its size allows.
        static void* operator new(std::size_t size) { return ::operator new(size, std::align_val_t{64}); }
        static void operator delete(void* p, std::size_t size) { ::operator delete(p, size, std::align_val_t{64}); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it at once up to its first wait, then waits until it has finished.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    // --- engine side ---
    // Runs the routine until its next wait. Returns false when it has finished.
    static bool Advance(Handle h);
    // True when the innermost awaited wait of this routine is satisfied now.
    static bool Ready(Handle h);
    // Checks the wait chain and resumes it if due. Returns false when the routine has finished.
    static bool Poll(Handle h);
    // What Poll does when `innermost`, the end of h's chain of awaited routines, is due: resumes it
    // and, if it finishes, goes on with the routines awaiting it. Returns false when h has finished.
    static bool ResumeInnermost(Handle h, Handle innermost);

private:
    explicit Routine(Handle h) : h_(h) {}
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of scaled game time have passed (never in the frame it started waiting).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of real time have passed, whatever the time scale.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume on the first frame (after this one) on which the predicate holds. Capture only values
// that need no destructor (pointers, numbers): GCC 12 destroys the captures of a lambda that is a
// temporary of a co_await expression twice.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace platform
