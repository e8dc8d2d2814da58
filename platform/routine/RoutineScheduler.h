#pragma once
// Holds every running routine with its owner's handle and name, and resumes them all at one point
// of the frame. Owners are components; the scheduler only compares their handles.
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

using RoutineId = std::uint64_t; // 0 = none

class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine synchronously to its first wait; returns 0 if it finished right away.
    RoutineId Start(Handle owner, std::string name, Routine routine);
    void Stop(RoutineId id);
    void Stop(Handle owner, std::string_view name);
    void StopAll(Handle owner);
    bool IsRunning(RoutineId id) const;
    bool IsRunning(Handle owner, std::string_view name) const;
    int CountOf(Handle owner) const;

    // Resumes every routine whose wait is over. Routines started during this call first resume on a
    // later frame. `ownerAlive` filters out routines whose owner has gone.
    void ResumeAll();
    void Clear();
    std::size_t size() const { return live_; }

private:
    // Walked every frame: kept small, the names apart in names_ (same index).
    struct Entry {
        Routine::Handle handle;
        // The innermost routine of its chain and that one's wait, noted when the slice ended (only
        // a slice changes them): a routine not due is passed over, a due one resumed where it waits,
        // without walking the frames between. leafWait None: ask Poll (a predicate, or no wait).
        Routine::Handle leaf;
        Handle owner;
        RoutineId id = 0;
        std::int64_t suspendedFrame = 0;
        double deadline = 0.0;
        Routine::WaitKind leafWait = Routine::WaitKind::None;
        bool killRequested = false; // stopped while its own code was running
    };
    static std::uint64_t Key(Handle h) { return (std::uint64_t(h.generation) << 32) | h.index; }
    void Kill(Entry& e);
    static void NoteWait(Entry& e);
    enum class Readiness { NotDue, Due, AskPoll };
    static Readiness ReadinessOf(const Entry& e);
    enum class SliceKind { Start, Poll, Innermost };
    void Compact();

    std::vector<Entry> entries_;
    std::vector<std::string> names_;
    std::unordered_map<std::uint64_t, int> perOwner_;
    RoutineId nextId_ = 1;
    std::size_t live_ = 0;
    std::size_t dead_ = 0;
    bool resuming_ = false;
    RoutineId executing_ = 0;
    // Runs one slice of the entry at `index`; returns false (and removes it) when it has ended.
    void RunSlice(std::size_t index, SliceKind kind);
};

} // namespace platform
