#pragma once
// Typed event channels of the loaded scene: one channel per event type, any number of listeners.
//
// A publisher calls SceneEvents::Publish(event); every subscriber of that type hears it at once, in
// subscription order, before Publish returns; an event no one subscribes to costs one lookup.
// Handlers get the event as const: a field one may change is declared mutable. A subscription
// belongs to a component and ends when that component or an object above it is destroyed (or queued
// for destruction: a listener destroyed while an event is being dispatched hears nothing more).
// Disabling the component does not end it. Every channel
// belongs to the active scene and is cleared when that scene unloads, so a component kept across
// loads subscribes again in the new scene if it wants to.
//
// Handlers may publish (any type, also the one being dispatched) and subscribe; a subscription made
// during a dispatch hears the next event of its type, not the one in flight.
//
// The event types are declared by the layers that publish them, each saying who hears it (the
// shooter kit's in kit/KitEvents.h and kit/pickups/PickupEvents.h, the mission's in
// game/mission/MissionEvents.h).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class SceneEvents {
public:
    template <class E>
    static void Subscribe(Component& subscriber, std::function<void(const E&)> handler) {
        if (!handler) return;
        SubscribeErased(typeid(E), subscriber,
                        [h = std::move(handler)](const void* event) { h(*static_cast<const E*>(event)); });
    }

    template <class E>
    static void Publish(const E& event) {
        PublishErased(typeid(E), &event);
    }

    // Live subscriptions to E in the loaded scene (destroyed subscribers not counted).
    template <class E>
    static std::size_t SubscriberCount() {
        return CountErased(typeid(E));
    }

private:
    using ErasedHandler = std::function<void(const void*)>;
    static void SubscribeErased(std::type_index type, Component& subscriber, ErasedHandler handler);
    static void PublishErased(std::type_index type, const void* event);
    static std::size_t CountErased(std::type_index type);
};

// The storage behind SceneEvents; each Scene owns one.
class SceneEventChannels {
public:
    void Subscribe(std::type_index type, Component& subscriber, std::function<void(const void*)> handler);
    void Publish(std::type_index type, const void* event);
    std::size_t Count(std::type_index type) const;
    // Drops every channel; a dispatch in progress stops after the handler that is running.
    void Clear();

private:
    struct Subscription {
        Ref<Component> subscriber;
        // Shared so a handler keeps existing while it runs, even if the list grows under it.
        std::shared_ptr<const std::function<void(const void*)>> handler;
    };
    struct Channel {
        std::vector<Subscription> subscriptions;
        int dispatching = 0;  // nested dispatches in progress
        bool hasDead = false; // a subscriber died; compact when no dispatch runs
        bool cleared = false;
    };
    static bool Alive(const Subscription& s);
    static void Compact(Channel& channel);

    // Shared so a channel outlives a Clear made by one of its own handlers.
    std::unordered_map<std::type_index, std::shared_ptr<Channel>> channels_;
};

} // namespace platform
