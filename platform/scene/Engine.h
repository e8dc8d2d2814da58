#pragma once
// The frame loop, the scene build list and scene loading, and the bookkeeping of component steps.
//
// One frame: first-run steps of new components; physics steps (0.02 s of scaled time each, as many
// as the frame's scaled time holds); first-run steps again; per-frame steps; systems' updates
// (navigation, audio); timed routines; delayed calls; late per-frame steps; end of frame (destroys,
// scene loads).
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A subsystem stepped by the engine (physics, navigation, audio, ...). Lower order runs first.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float dt) {}   // after the components' physics steps
    virtual void OnUpdate(float dt) {}      // after the components' per-frame steps
    virtual void OnLateUpdate() {}          // after the late per-frame steps
    virtual void OnFrameEnd() {}            // after destroys and scene loads
    virtual void OnSceneUnloading(Scene& scene) {}
    virtual void OnSceneLoaded(Scene& scene) {} // after the creation and enable steps
};

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

// Progress of a background scene load; it stops at 0.9 until activation is allowed.
struct AsyncLoad {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    int buildIndex = -1;
};

class Engine {
public:
    static Engine& Get();

    // --- scenes ---
    void SetBuildList(std::vector<SceneEntry> scenes);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(std::string_view name) const; // -1 if absent
    const std::string& SceneNameAt(int index) const;
    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    // Both take effect at the end of the frame and cancel a background load still in progress (its
    // AsyncLoad never reports done). Unknown scenes are refused with a log line.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    // Loads at once, outside a frame (start-up and tests).
    void LoadSceneNow(int buildIndex);
    // Background progress per second of unscaled time until 0.9.
    void SetBackgroundLoadRate(float perSecond) { backgroundRate_ = perSecond; }

    // --- frames ---
    // How many components each per-frame pass visits. One that does not override a step leaves that
    // pass at the end of the frame it first ran in.
    struct StepListSizes {
        std::size_t update = 0, late = 0, fixed = 0;
    };
    StepListSizes stepListSizes() const { return {updateList_.size(), lateList_.size(), fixedList_.size()}; }
    void Frame(float unscaledDt);
    void Frame(float unscaledDt, double realNow);
    // Fixed steps allowed in one frame, so a long frame cannot spiral.
    void SetMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n; }

    // --- systems and services ---
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    RoutineScheduler& routines() { return routines_; }

    // Drops every scene, routine and delayed call; for tests and shutdown.
    void Reset();

    bool inFrame() const { return inFrame_; }
    // False from a scene load until the next frame has run its first-run steps: a scene loaded at a
    // frame's end has created its objects but not started them, so it is not fit to be shown yet.
    bool activeSceneStarted() const { return activeSceneStarted_; }

private:
    // The lifecycle bookkeeping behind Object, Component and Scene; they reach it through
    // EngineInternal (platform/scene/internal/EngineInternal.h), which nothing outside platform/scene includes.
    friend class EngineInternal;
    void Register(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c, bool stopRoutines);
    void QueueStart(Component& c);
    void QueueDestroy(Object& o);
    void QueueDestroy(Component& c);
    void AddInvoke(Component& c, std::string op, float delay, float period, bool repeating);
    void CancelInvokes(Component& c, std::string_view op, bool all);
    bool HasInvoke(const Component& c, std::string_view op, bool any) const;

    Engine();
    void RunStarts();
    void RunFixedSteps();
    void RunInvokes();
    void EndOfFrame();
    void DestroyQueued();
    void DestroyObjectNow(Object& o);
    void DestroyComponentNow(Component& c);
    // Destroy steps of every created component in and below `o`, top down, with their routines
    // stopped; the one way an object, a scene or a component goes.
    void RunDestroySteps(Object& o);
    void RunDestroyStep(Component& c);
    void WarnRoundCapOnce(bool& warned, const std::string& what);
    void UnloadScene(Scene& scene);
    void DoLoad(int buildIndex);
    void CompactLists();
    void SortSystems();
    // Calls f on every system in order. A system may register or remove itself (or another) from
    // inside a hook: the walk goes by index, without copying the list every frame.
    template <class F>
    void ForEachSystem(F&& f) {
        ++visitingSystems_;
        for (std::size_t i = 0; i < systems_.size(); ++i)
            if (EngineSystem* s = systems_[i]) f(*s);
        EndSystemsVisit();
    }
    void EndSystemsVisit();

    struct Invocation {
        Handle owner;
        std::string op;
        double due;
        float period;
        bool repeating;
        std::int64_t frame;
        bool dead = false;
    };

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncLoad> async_;
    float backgroundRate_ = 3.0f;

    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> fixedList_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<Object>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    bool listsDirty_ = false;
    std::vector<Invocation> invokes_;
    RoutineScheduler routines_;
    std::vector<EngineSystem*> systems_;
    int visitingSystems_ = 0;
    bool sortSystemsLater_ = false;
    double fixedAccumulator_ = 0.0;
    int maxFixedSteps_ = 8;
    bool inFrame_ = false;
    bool activeSceneStarted_ = false;
    bool warnedDestroyRounds_ = false;
    bool warnedStartRounds_ = false;
};

} // namespace platform
