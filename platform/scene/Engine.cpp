/*
 * Runs the game one frame at a time and decides when components are created, enabled, first run,
 * stepped, destroyed and freed. The pass lists hold raw component pointers, while the start and
 * destroy queues hold Refs that read null once their target is freed. Destroyed things therefore
 * go to a graveyard, and CompactLists takes their pointers out of the lists before it frees them,
 * so a pass can go on by index while steps destroy things. During Frame, destroys and requested
 * scene loads wait for EndOfFrame; outside it, a destroy is carried out at once.
 */
#include "platform/scene/Engine.h"

#include "platform/core/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {
// Destroy steps that destroy more, and first-run steps that add more components, go on in rounds
// within one pass; past these caps the rest waits for the next pass, so a chain that never ends
// cannot hang the frame.
constexpr int kMaxDestroyRounds = 64;
constexpr int kMaxStartRounds = 16;
} // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() {
    active_ = std::make_unique<Scene>("", -1);
    active_->loaded_ = true;
    kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    kept_->loaded_ = true;
}

// --- build list and loading ---

void Engine::SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

int Engine::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Engine::SceneNameAt(int index) const {
    static const std::string none;
    if (index < 0 || index >= sceneCount()) return none;
    return buildList_[static_cast<std::size_t>(index)].name;
}

bool Engine::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "' in the build list");
        return false;
    }
    return LoadScene(index);
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is out of range");
        return false;
    }
    // A direct load supersedes a background one still waiting: that scene must not replace this one later.
    if (async_) {
        Log::Info("LoadScene: the background load of '" + SceneNameAt(async_->buildIndex) + "' is cancelled");
        async_.reset();
    }
    // Only noted here; EndOfFrame does the load, so a second request in the same frame replaces
    // the first.
    pendingLoad_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "' in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("LoadSceneAsync: build index " + std::to_string(buildIndex) + " is out of range");
        return nullptr;
    }
    // Replaces a background load still waiting. Its caller keeps a valid AsyncLoad, but nothing
    // advances it any more and isDone stays false.
    async_ = std::make_shared<AsyncLoad>();
    async_->buildIndex = buildIndex;
    return async_;
}

void Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::Error("LoadSceneNow: build index " + std::to_string(buildIndex) + " is out of range");
        return;
    }
    DoLoad(buildIndex);
    CompactLists();
}

void Engine::UnloadScene(Scene& scene) {
    // Disable steps first (the scene stops being live), then destroy steps, root by root.
    scene.loaded_ = false;
    // Listeners are going away: nothing published during the teardown reaches them.
    scene.events_.Clear();
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) scene.roots_[i]->RefreshActivation(false);
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) RunDestroySteps(*scene.roots_[i]);
    // The pass lists still point at these components, so the objects are parked until CompactLists
    // has dropped the pointers.
    for (auto& r : scene.roots_) graveyardObjects_.push_back(std::move(r));
    scene.roots_.clear();
    listsDirty_ = true;
}

void Engine::DoLoad(int buildIndex) {
    // Cleared before any step runs, so a load requested by a teardown or creation step during this
    // one is kept, not lost.
    pendingLoad_ = -1;
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*active_); });
    UnloadScene(*active_);
    CompactLists(); // frees the old scene: its handles read as null from here on
    pendingStarts_.clear();

    const SceneEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    active_ = std::make_unique<Scene>(entry.name, buildIndex);
    // Built unloaded: no step runs until every object exists.
    if (entry.build) entry.build(*active_);
    active_->loaded_ = true;
    activeSceneStarted_ = false;
    Time::MarkSceneLoaded();
    for (std::size_t i = 0; i < active_->roots_.size(); ++i) active_->roots_[i]->RefreshActivation(true);
    ForEachSystem([&](EngineSystem& s) { s.OnSceneLoaded(*active_); });
}

// --- component bookkeeping ---

void Engine::Register(Component& c) {
    // Every component joins all three passes. One whose step clears its wants flag leaves that
    // list in the next CompactLists. List order is the order of registration, so it is also the
    // order of stepping, however late a component is switched on.
    updateList_.push_back(&c);
    lateList_.push_back(&c);
    fixedList_.push_back(&c);
}

void Engine::Activate(Component& c) {
    if (c.destroying_ || c.destroyed_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
        // OnCreate may have switched its object off or destroyed the component; then it is not
        // enabled. If it was only switched off, a later Activate goes straight to the enable part.
        if (!c.owner_->activeInHierarchy() || c.destroying_) return;
    }
    if (c.enabled_ && !c.live_) {
        // Set before OnEnable, so a component that is deactivated from inside that step still gets
        // the matching OnDisable.
        c.live_ = true;
        c.OnEnable();
        if (!c.started_) QueueStart(c);
    }
}

void Engine::Deactivate(Component& c, bool stopRoutines) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (stopRoutines) routines_.StopAll(c.handle());
}

void Engine::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(Ref<Component>(&c));
}

void Engine::QueueDestroy(Object& o) {
    if (o.destroying_) return;
    // Routines below the object stop at once, though in a frame the disable and destroy steps wait
    // for its end. Only `o` itself is marked here; RunDestroySteps marks the rest.
    o.ForEachInHierarchy([&](Object& each) {
        for (const auto& c : each.components_) routines_.StopAll(c->handle());
    });
    o.destroying_ = true;
    destroyObjects_.push_back(Ref<Object>(&o));
    if (!inFrame_) DestroyQueued();
}

void Engine::QueueDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    routines_.StopAll(c.handle());
    destroyComponents_.push_back(Ref<Component>(&c));
    if (!inFrame_) DestroyQueued();
}

void Engine::DestroyObjectNow(Object& o) {
    // Runs disable steps of the live part, then destroy steps of everything created, top down.
    o.RefreshActivation(false);
    RunDestroySteps(o);
    std::unique_ptr<Object> owned;
    if (Object* p = o.parent_) {
        auto& list = p->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& q) { return q.get() == &o; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else if (o.scene_) {
        owned = o.scene_->ReleaseRoot(o);
    }
    if (owned) graveyardObjects_.push_back(std::move(owned));
    listsDirty_ = true;
}

void Engine::RunDestroySteps(Object& o) {
    o.ForEachInHierarchy([&](Object& each) {
        each.destroying_ = true;
        for (std::size_t k = 0; k < each.components_.size(); ++k) RunDestroyStep(*each.components_[k]);
    });
}

void Engine::RunDestroyStep(Component& c) {
    // Needed although QueueDestroy stops routines: disable steps may have started new ones, and a
    // scene unload does not go through the queue.
    routines_.StopAll(c.handle());
    // OnDestroy runs at most once, and only if OnCreate was called. A child queued on its own can
    // come by again after its parent was destroyed in the same round; the flag then skips it.
    if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
    }
    // Also set for a component that was never created: CompactLists recognises dead components by
    // this flag and would otherwise keep a pointer to freed memory.
    c.destroyed_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    RunDestroyStep(c);
    Object& o = *c.owner_;
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& q) { return q.get() == &c; });
    if (it != o.components_.end()) {
        graveyardComponents_.push_back(std::move(*it));
        o.components_.erase(it);
        o.ComponentsChanged();
    }
    listsDirty_ = true;
}

void Engine::DestroyQueued() {
    // Destroy steps may destroy more; keep going until nothing is left.
    int round = 0;
    for (; round < kMaxDestroyRounds && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        std::vector<Ref<Component>> comps;
        // Steps below may queue more. Swapping the queue out keeps this walk stable and leaves
        // newly queued components to the next round.
        comps.swap(destroyComponents_);
        for (const Ref<Component>& r : comps)
            if (Component* c = r.get(); c && !c->destroyed_) DestroyComponentNow(*c);
        std::vector<Ref<Object>> objs;
        objs.swap(destroyObjects_);
        for (const Ref<Object>& r : objs)
            if (Object* o = r.get()) DestroyObjectNow(*o);
    }
    if (round == kMaxDestroyRounds && (!destroyObjects_.empty() || !destroyComponents_.empty()))
        WarnRoundCapOnce(warnedDestroyRounds_, "destroy steps kept destroying more for " +
                                                   std::to_string(kMaxDestroyRounds) +
                                                   " rounds; the rest is destroyed at the next frame's end");
    if (!inFrame_) CompactLists();
}

void Engine::CompactLists() {
    if (!listsDirty_ && graveyardObjects_.empty() && graveyardComponents_.empty()) return;
    auto gone = [](Component* c) { return c->destroyed_; };
    auto compact = [&](std::vector<Component*>& list, bool Component::*wants) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](Component* c) { return gone(c) || !(c->*wants); }),
                   list.end());
    };
    compact(updateList_, &Component::wantsUpdate_);
    compact(lateList_, &Component::wantsLateUpdate_);
    compact(fixedList_, &Component::wantsFixedUpdate_);
    // Clearing may run destructors that touch the engine; move the graves out first.
    auto objs = std::move(graveyardObjects_);
    auto comps = std::move(graveyardComponents_);
    graveyardObjects_.clear();
    graveyardComponents_.clear();
    // Components go before objects, so one whose owner is also being freed still has a valid owner
    // in its destructor.
    comps.clear();
    objs.clear();
    listsDirty_ = false;
}

// --- delayed calls ---

void Engine::AddInvoke(Component& c, std::string op, float delay, float period, bool repeating) {
    if (!c.type().FindOp(op, 0)) {
        Log::Error("Invoke: " + c.type().name + " has no operation '" + op + "' without arguments");
        return;
    }
    // A negative delay or period counts as 0. The frame number keeps the call out of the frame
    // that asked for it: a delay of 0 requested in an update runs in the next frame.
    invokes_.push_back(Invocation{c.handle(), std::move(op), Time::timeExact() + std::max(0.0f, delay),
                                  std::max(0.0f, period), repeating, Time::frameCount()});
}

void Engine::CancelInvokes(Component& c, std::string_view op, bool all) {
    // Marked, not erased: this may be called from an operation that RunInvokes is running, and its
    // indices must stay valid.
    for (Invocation& i : invokes_)
        if (!i.dead && i.owner == c.handle() && (all || i.op == op)) i.dead = true;
}

bool Engine::HasInvoke(const Component& c, std::string_view op, bool any) const {
    for (const Invocation& i : invokes_)
        if (!i.dead && i.owner == c.handle() && (any || i.op == op)) return true;
    return false;
}

void Engine::RunInvokes() {
    const std::size_t count = invokes_.size();
    const double now = Time::timeExact();
    for (std::size_t k = 0; k < count; ++k) {
        if (invokes_[k].dead || invokes_[k].frame >= Time::frameCount() || now < invokes_[k].due) continue;
        Component* c = static_cast<Component*>(detail::Resolve(invokes_[k].owner));
        // live_ is not asked for, so a disabled component still gets its delayed calls unless they
        // were cancelled.
        if (!c || c->destroyed_) {
            invokes_[k].dead = true;
            continue;
        }
        // A copy, since the call below may add entries, reallocate invokes_ and take the original
        // string with it.
        const std::string op = invokes_[k].op;
        if (invokes_[k].repeating) {
            // Counted from the due time, so lateness does not add up: due at 1.0 with period 0.5
            // and run at 1.03, the next is due at 1.5. A call that is far behind catches up by one
            // run per frame. With period 0 the frame number is renewed instead, which also gives
            // one run per frame.
            invokes_[k].due = invokes_[k].period > 0 ? invokes_[k].due + invokes_[k].period : now;
            invokes_[k].frame = invokes_[k].period > 0 ? invokes_[k].frame : Time::frameCount();
        } else {
            invokes_[k].dead = true;
        }
        if (const OpInfo* info = c->type().FindOp(op, 0)) info->call(*c, {});
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& i) { return i.dead; }),
                   invokes_.end());
}

// --- the frame ---

void Engine::WarnRoundCapOnce(bool& warned, const std::string& what) {
    if (warned) return;
    warned = true;
    Log::Warning("Engine: " + what + " (reported once)");
}

void Engine::RunStarts() {
    int round = 0;
    for (; round < kMaxStartRounds && !pendingStarts_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStarts_);
        for (const Ref<Component>& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared even if the start is skipped below, so a component disabled before its first
            // run can be queued again when it is enabled.
            c->startQueued_ = false;
            if (c->live_ && !c->started_ && !c->destroyed_) {
                c->started_ = true;
                c->OnStart();
            }
        }
    }
    if (round == kMaxStartRounds && !pendingStarts_.empty())
        WarnRoundCapOnce(warnedStartRounds_, "first-run steps kept adding components that need one for " +
                                                 std::to_string(kMaxStartRounds) +
                                                 " rounds; the rest first-run at the next pass");
}

void Engine::RunFixedSteps() {
    // At 0.02 s per step, 0.05 s of scaled time on an empty accumulator gives two steps and
    // carries 0.01 s into the next frame.
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // A small tolerance keeps 0.02 s frames at exactly one step despite rounding.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && steps < maxFixedSteps_) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::SetInFixedStep(true);
        const std::size_t n = fixedList_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = fixedList_[i];
            if (c->wantsFixedUpdate_ && c->live_ && c->started_ && !c->destroyed_) {
                c->OnFixedUpdate();
                if (!c->wantsFixedUpdate_) listsDirty_ = true;  // opted out: leaves the list at the frame's end
            }
        }
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(Time::fixedDeltaTime); });
        Time::SetInFixedStep(false);
        RunStarts();
    }
    // At the cap the backlog is cut to one step. With 0.5 s accumulated, 8 steps use 0.16 s; of
    // the 0.34 s left, 0.02 s is kept instead of 17 more steps.
    if (steps == maxFixedSteps_) fixedAccumulator_ = std::min(fixedAccumulator_, double(Time::fixedDeltaTime));
}

void Engine::Frame(float unscaledDt) { Frame(unscaledDt, Time::realtimeSinceStartup() + unscaledDt); }

void Engine::Frame(float unscaledDt, double realNow) {
    inFrame_ = true;
    Time::BeginFrame(unscaledDt, realNow);
    ForEachSystem([&](EngineSystem& s) { s.OnFrameBegin(); });
    RunStarts();
    activeSceneStarted_ = true;
    RunFixedSteps();
    // Each fixed step already ends with a first-run pass, so this one picks up chains that hit the
    // round cap: 40 links go as 16, 16 and 8 in a frame with one fixed step.
    RunStarts();

    std::size_t n = updateList_.size(); // components added during the pass wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        // A live component queued for destroy stays live until EndOfFrame, so it still gets the
        // rest of this frame's steps. One added during these updates is not started yet, so the
        // late pass leaves it out too.
        if (c->wantsUpdate_ && c->live_ && c->started_ && !c->destroyed_) {
            c->OnUpdate();
            if (!c->wantsUpdate_) listsDirty_ = true;
        }
    }
    ForEachSystem([&](EngineSystem& s) { s.OnUpdate(Time::deltaTime()); });
    routines_.ResumeAll();
    RunInvokes();
    n = lateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = lateList_[i];
        if (c->wantsLateUpdate_ && c->live_ && c->started_ && !c->destroyed_) {
            c->OnLateUpdate();
            if (!c->wantsLateUpdate_) listsDirty_ = true;
        }
    }
    ForEachSystem([&](EngineSystem& s) { s.OnLateUpdate(); });
    EndOfFrame();
    // Cleared before the hooks, so a Destroy made in OnFrameEnd acts at once.
    inFrame_ = false;
    ForEachSystem([&](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::EndOfFrame() {
    DestroyQueued();
    if (async_) {
        if (async_->progress < 0.9f) {
            // At the default rate of 3 per second, 0.9 takes 0.3 s. Activation comes at the
            // earliest one frame after that value is reached, even when it was allowed all along.
            async_->progress = std::min(0.9f, async_->progress + backgroundRate_ * Time::unscaledDeltaTime());
        } else if (async_->allowSceneActivation) {
            std::shared_ptr<AsyncLoad> done = std::move(async_);
            DoLoad(done->buildIndex);
            done->progress = 1.0f;
            done->isDone = true;
        }
    }
    if (pendingLoad_ >= 0) DoLoad(pendingLoad_);
    CompactLists();
}

// --- systems ---

void Engine::AddSystem(EngineSystem* system) {
    // A second add is ignored, so no system is called twice per hook. The pointer is not owned:
    // remove a system before it is destroyed.
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    // Inside a hook the loop is walking the list: the newcomer joins at the end and the order is
    // restored once the loop is done.
    if (visitingSystems_ == 0) SortSystems();
    else sortSystemsLater_ = true;
}

void Engine::RemoveSystem(EngineSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    if (visitingSystems_ == 0) systems_.erase(it);
    else *it = nullptr; // dropped once the loop is done, so no index shifts under it
}

void Engine::EndSystemsVisit() {
    // Visits can nest, for example when a hook loads a scene; only the outermost one may shift the
    // list. Nulls are erased before the sort, which dereferences each entry.
    if (--visitingSystems_ > 0) return;
    systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
    if (sortSystemsLater_) SortSystems();
    sortSystemsLater_ = false;
}

void Engine::SortSystems() {
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
}

// Both scenes get their disable and destroy steps. Systems, the build list, the background rate
// and the fixed step limit are kept.
void Engine::Reset() {
    pendingLoad_ = -1;
    async_.reset();
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(*active_); });
    UnloadScene(*active_);
    UnloadScene(*kept_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    CompactLists();
    pendingStarts_.clear();
    invokes_.clear();
    routines_.Clear();
    active_ = std::make_unique<Scene>("", -1);
    active_->loaded_ = true;
    kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    kept_->loaded_ = true;
    fixedAccumulator_ = 0.0;
    warnedDestroyRounds_ = false;
    warnedStartRounds_ = false;
    updateList_.clear();
    lateList_.clear();
    fixedList_.clear();
}

} // namespace platform
