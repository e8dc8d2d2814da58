#pragma once
// Base of every component. The engine calls the steps below; override the ones you need.
//
// Order: OnCreate once, when the object is first active in hierarchy (at scene load every creation
// step runs before any OnStart); OnEnable each time the component becomes enabled and active;
// OnStart once, before its first OnUpdate, only while enabled; OnFixedUpdate on every physics step
// (0.02 s of scaled time); OnUpdate and OnLateUpdate every frame; OnDisable; OnDestroy.
//
// Declare a component with BL_COMPONENT(Type) in the class body and BL_DEFINE_COMPONENT(Type, Base)
// in its .cpp, where `static void Describe(Describer<Type>&)` lists its fields and operations.
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeInfo.h"

#include <string>
#include <string_view>

namespace platform {

class Object;
class Transform;
class Collider;
struct Collision;
template <class T>
class Describer;

class Component : public Tracked {
public:
    Component() = default;
    // A copy keeps the enabled flag and nothing of the original's identity or state of life.
    Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& type() const { return StaticType(); }

    Object& object() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in hierarchy and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // --- lifecycle steps ---
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { wantsUpdate_ = false; }
    virtual void OnLateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnFixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- physics callbacks (delivered by the physics layer to the components on both objects) ---
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    // --- animation: called once per inverse-kinematics pass of the object's controller ---
    // (a component that does not override it is not asked again)
    virtual void OnIKPass(int layer) { wantsIKPass_ = false; }
    bool wantsIKPass() const { return wantsIKPass_; }

    // --- timed routines: stop when the object is deactivated or destroyed, not on disable ---
    RoutineId StartRoutine(Routine routine);
    RoutineId StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;
    bool IsRoutineRunning(RoutineId id) const;

    // --- delayed calls of a described operation, in scaled time ---
    // They fire while the component is disabled or its object inactive; destroying ends them.
    void Invoke(std::string operation, float delay);
    void InvokeRepeating(std::string operation, float delay, float period);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;
    bool IsInvoking() const;

private:
    friend class Object;
    friend class Scene;
    friend class Engine;
    friend class ObjectCloner;

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;        // OnEnable has run and OnDisable not since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsIKPass_ = true;
};

} // namespace platform

// In the class body of a component type.
#define BL_COMPONENT(T)                                                                  \
public:                                                                                  \
    static const ::platform::TypeInfo& StaticType();                                     \
    const ::platform::TypeInfo& type() const override { return StaticType(); }           \
    static void Describe(::platform::Describer<T>& d);                                   \
                                                                                         \
private:                                                                                 \
    inline static const bool blRegistered_ = ::platform::TypeRegistry::Add(#T, &T::StaticType);
