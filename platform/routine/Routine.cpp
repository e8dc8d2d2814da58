/*
 * Runs coroutines by recording in each promise what it waits for and resuming it when that wait is
 * over. Awaiters fill in the wait kind and its data, Poll follows the chain of awaited children
 * down to the innermost, and Advance resumes one frame. When a child finishes, its parent goes on
 * within the same call, so a chain loses no frame.
 */
#include "platform/routine/Routine.h"

#include "platform/core/Log.h"
#include "platform/time/Time.h"

#include <exception>
#include <string>

namespace platform {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // An exception ends this routine only: a parent awaiting it goes on as if it had returned.
    finished = true;
}

Routine::promise_type::~promise_type() {
    // Each child's promise does the same, so destroying the outermost frame frees the whole chain.
    if (Handle c = child()) c.destroy();
    if (wait == WaitKind::Until) delete until;
}

bool Routine::await_suspend(Handle parent) {
    // Ownership leaves the awaited Routine here, so its destructor can't destroy a frame that the
    // parent's promise comes to hold.
    Handle child = std::exchange(h_, {});
    if (!Advance(child)) {
        child.destroy();
        return false; // finished synchronously: the parent goes on at once
    }
    parent.promise().wait = WaitKind::Child;
    parent.promise().childFrame = child.address();
    return true;
}

bool Routine::Advance(Handle h) {
    if (h.promise().wait == WaitKind::Until) delete h.promise().until;
    // Cleared before resuming, because the coroutine may set its next wait during resume.
    h.promise().wait = WaitKind::None;
    h.resume();
    return !h.promise().finished;
}

bool Routine::Ready(Handle h) {
    const promise_type& p = h.promise();
    // Even a wait of zero seconds lasts until a later frame.
    const bool laterFrame = Time::frameCount() > p.suspendedFrame;
    switch (p.wait) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return laterFrame;
    case WaitKind::Scaled: return laterFrame && Time::timeExact() >= p.deadline;
    case WaitKind::Realtime: return laterFrame && Time::realtimeSinceStartup() >= p.deadline;
    case WaitKind::Until: return laterFrame && p.until && *p.until && (*p.until)();
    case WaitKind::Child: return false;
    }
    return false;
}

bool Routine::Poll(Handle h) {
    promise_type& p = h.promise();
    if (p.finished) return false;
    if (p.wait == WaitKind::Child) {
        if (Poll(p.child())) return true; // child still running
        // The child must go while wait is still Child, since child() returns an empty handle
        // afterwards.
        p.child().destroy();
        p.deadline = 0.0;
        p.wait = WaitKind::None;
        return Advance(h);
    }
    if (!Ready(h)) return true;
    return Advance(h);
}

bool Routine::ResumeInnermost(Handle h, Handle innermost) {
    if (Advance(innermost)) return true;
    return Poll(h); // walks down to the finished one, which hands over to the routine awaiting it
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::NextFrame;
    p.suspendedFrame = Time::frameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Scaled;
    p.deadline = Time::timeExact() + seconds;
    p.suspendedFrame = Time::frameCount();
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Realtime;
    p.deadline = Time::realtimeSinceStartup() + seconds;
    p.suspendedFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    // Kept apart from the awaiter: the predicate must outlive whatever the compiler does with the
    // co_await expression's temporaries.
    p.until = new std::function<bool()>(std::move(predicate));
    p.suspendedFrame = Time::frameCount();
}

} // namespace platform
