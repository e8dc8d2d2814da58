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
    struct Entry {
        Routine::Handle handle;
        Handle owner;
        std::string name;
        RoutineId id = 0;
        bool killRequested = false; // stopped while its own code was running
        // The timed wait its innermost routine is in, copied when the slice ended, so a routine
        // that is not due yet is passed over without touching its frames. None: ask Poll.
        Routine::WaitKind timedWait = Routine::WaitKind::None;
        std::int64_t suspendedFrame = 0;
        double deadline = 0.0;
    };
    static std::uint64_t Key(Handle h) { return (std::uint64_t(h.generation) << 32) | h.index; }
    void Kill(Entry& e);
    static void NoteWait(Entry& e);
    static bool Due(const Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    std::unordered_map<std::uint64_t, int> perOwner_;
    RoutineId nextId_ = 1;
    std::size_t live_ = 0;
    std::size_t dead_ = 0;
    bool resuming_ = false;
    RoutineId executing_ = 0;
    // Runs one slice of the entry at `index`; returns false (and removes it) when it has ended.
    void RunSlice(std::size_t index, bool poll);
};

} // namespace platform
