/*
 * Runs coroutines in slices on behalf of owners: Start registers a routine and runs its first
 * slice, and ResumeAll then walks the entries and resumes those whose wait is over. When a slice
 * leaves the routine waiting, NoteWait caches its innermost wait, so the walk can judge readiness
 * from the entry alone. Stopping or finishing only empties an entry's handle; Compact drops
 * emptied entries after a walk, so indexes hold while routines run. entries_ and names_ must keep
 * the same length and order.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Handle owner, std::string name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    // Registered before it runs, so it can stop itself or be found by name during its first slice.
    Entry entry;
    entry.handle = h;
    entry.owner = owner;
    entry.id = id;
    entries_.push_back(entry);
    names_.push_back(std::move(name));
    ++live_;
    ++perOwner_[Key(owner)];
    // The index stays valid through nested starts, which append; a reference into entries_ would
    // not survive the vector growing.
    const std::size_t index = entries_.size() - 1;
    RunSlice(index, SliceKind::Start);
    return entries_[index].handle ? id : 0;
}

void RoutineScheduler::RunSlice(std::size_t index, SliceKind kind) {
    const RoutineId id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    // Slices nest when a routine starts another, so the outer id is put back afterwards instead of
    // 0.
    const RoutineId outer = executing_;
    executing_ = id;
    const bool running = kind == SliceKind::Start  ? Routine::Advance(h)
                         : kind == SliceKind::Poll ? Routine::Poll(h)
                                                   : Routine::ResumeInnermost(h, entries_[index].leaf);
    executing_ = outer;
    // The slice may have started more routines (entries_ may have moved) or stopped this one.
    Entry& e = entries_[index];
    if (!e.handle) return;
    if (!running || e.killRequested) {
        // executing_ no longer holds this id, so Kill destroys the routine now instead of
        // deferring again.
        e.killRequested = false;
        Kill(e);
        return;
    }
    NoteWait(e);
}

void RoutineScheduler::NoteWait(Entry& e) {
    Routine::Handle leaf = e.handle;
    while (Routine::Handle c = leaf.promise().child()) leaf = c;
    const Routine::promise_type& p = leaf.promise();
    const bool known = p.wait == Routine::WaitKind::NextFrame || p.wait == Routine::WaitKind::Scaled ||
                       p.wait == Routine::WaitKind::Realtime;
    e.leaf = leaf;
    e.leafWait = known ? p.wait : Routine::WaitKind::None;
    e.suspendedFrame = p.suspendedFrame;
    e.deadline = p.wait == Routine::WaitKind::Scaled || p.wait == Routine::WaitKind::Realtime ? p.deadline : 0.0;
}

RoutineScheduler::Readiness RoutineScheduler::ReadinessOf(const Entry& e) {
    // The test of Routine::Ready on the innermost wait.
    const bool laterFrame = Time::frameCount() > e.suspendedFrame;
    switch (e.leafWait) {
    case Routine::WaitKind::NextFrame: return laterFrame ? Readiness::Due : Readiness::NotDue;
    case Routine::WaitKind::Scaled:
        return laterFrame && Time::timeExact() >= e.deadline ? Readiness::Due : Readiness::NotDue;
    case Routine::WaitKind::Realtime:
        return laterFrame && Time::realtimeSinceStartup() >= e.deadline ? Readiness::Due : Readiness::NotDue;
    default: return Readiness::AskPoll;
    }
}

void RoutineScheduler::Kill(Entry& e) {
    if (!e.handle) return;
    if (e.id == executing_) {
        // Destroying a coroutine from inside its own body is undefined: finish it after it suspends.
        e.killRequested = true;
        return;
    }
    Routine::Handle h = e.handle;
    // The handle and counts are settled before destroy, because destroying the frame runs the
    // destructors of its locals, and those may call back into the scheduler.
    e.handle = {};
    auto it = perOwner_.find(Key(e.owner));
    if (it != perOwner_.end() && --it->second <= 0) perOwner_.erase(it);
    --live_;
    ++dead_;
    h.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    if (id == 0) return;
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, RoutineId v) { return e.id < v; });
    if (it != entries_.end() && it->id == id) Kill(*it);
}

// Names need not be unique: each live routine of this owner with a matching name is stopped. An
// owner without routines costs one map lookup instead of a walk.
void RoutineScheduler::Stop(Handle owner, std::string_view name) {
    if (!CountOf(owner)) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Entry& e = entries_[i]; e.handle && e.owner == owner && names_[i] == name) Kill(e);
}

void RoutineScheduler::StopAll(Handle owner) {
    if (!CountOf(owner)) return;
    for (Entry& e : entries_)
        if (e.handle && e.owner == owner) Kill(e);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (id == 0) return false;
    // Ids grow with every start and compaction keeps order, so the entries are sorted by id.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, RoutineId v) { return e.id < v; });
    return it != entries_.end() && it->id == id && it->handle && !it->killRequested;
}

bool RoutineScheduler::IsRunning(Handle owner, std::string_view name) const {
    if (!CountOf(owner)) return false;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (const Entry& e = entries_[i]; e.handle && !e.killRequested && e.owner == owner && names_[i] == name)
            return true;
    return false;
}

// A routine stopped from its own code still counts here until its slice ends, though IsRunning
// already reports false for it.
int RoutineScheduler::CountOf(Handle owner) const {
    auto it = perOwner_.find(Key(owner));
    return it == perOwner_.end() ? 0 : it->second;
}

void RoutineScheduler::ResumeAll() {
    resuming_ = true;
    const std::size_t count = entries_.size(); // routines started meanwhile wait for a later frame
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h) continue;
        // The owner is checked before the wait, so a routine with a far deadline goes as soon as
        // its owner no longer resolves.
        if (!detail::Resolve(entries_[i].owner)) {
            Kill(entries_[i]);
            continue;
        }
        switch (ReadinessOf(entries_[i])) {
        case Readiness::NotDue: break;
        case Readiness::Due: RunSlice(i, SliceKind::Innermost); break;
        case Readiness::AskPoll: RunSlice(i, SliceKind::Poll); break;
        }
    }
    resuming_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    // Waits for at least 64 dead entries that make up half the list or more: 64 dead of 128
    // compacts, 64 of 200 does not.
    if (resuming_ || dead_ < 64 || dead_ * 2 < entries_.size()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].handle) continue;
        if (kept != i) {
            entries_[kept] = entries_[i];
            names_[kept] = std::move(names_[i]);
        }
        ++kept;
    }
    entries_.resize(kept);
    names_.resize(kept);
    dead_ = 0;
}

void RoutineScheduler::Clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    // nextId_ is not reset, so an id handed out before the clear matches no later routine.
    entries_.clear();
    names_.clear();
    perOwner_.clear();
    live_ = 0;
    dead_ = 0;
}

} // namespace platform
