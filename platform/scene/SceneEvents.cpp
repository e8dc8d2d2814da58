/*
 * Stores handlers per event type and calls them in order, with the static SceneEvents functions
 * forwarding to the active scene's channels. Handlers may re-enter this code, so Publish counts
 * running dispatches, dead entries are erased only when that count is zero, and Clear leaves a
 * mark that running loops check.
 */
#include "platform/scene/SceneEvents.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

#include <algorithm>

namespace platform {

void SceneEvents::SubscribeErased(std::type_index type, Component& subscriber, ErasedHandler handler) {
    Engine::Get().activeScene().events().Subscribe(type, subscriber, std::move(handler));
}

void SceneEvents::PublishErased(std::type_index type, const void* event) {
    Engine::Get().activeScene().events().Publish(type, event);
}

std::size_t SceneEvents::CountErased(std::type_index type) { return Engine::Get().activeScene().events().Count(type); }

bool SceneEventChannels::Alive(const Subscription& s) {
    const Component* c = s.subscriber.get();
    if (!c || c->isDestroying()) return false;
    // A destroy queued during a frame marks only the object it was called on.
    for (const Object* o = &c->object(); o; o = o->parent())
        if (o->isDestroying()) return false;
    return true;
}

void SceneEventChannels::Compact(Channel& channel) {
    auto& subs = channel.subscriptions;
    subs.erase(std::remove_if(subs.begin(), subs.end(), [](const Subscription& s) { return !Alive(s); }), subs.end());
    channel.hasDead = false;
}

void SceneEventChannels::Subscribe(std::type_index type, Component& subscriber,
                                   std::function<void(const void*)> handler) {
    std::shared_ptr<Channel>& slot = channels_[type];
    if (!slot) slot = std::make_shared<Channel>();
    // Erasing during a dispatch would shift entries under the index that Publish is using, so
    // cleanup waits.
    if (slot->dispatching == 0 && slot->hasDead) Compact(*slot);
    slot->subscriptions.push_back(
        {Ref<Component>(&subscriber), std::make_shared<const std::function<void(const void*)>>(std::move(handler))});
}

void SceneEventChannels::Publish(std::type_index type, const void* event) {
    const auto found = channels_.find(type);
    if (found == channels_.end()) return;
    std::shared_ptr<Channel> channel = found->second; // survives a Clear from inside a handler
    ++channel->dispatching;
    // Only the subscriptions that existed when the event was published hear it.
    const std::size_t count = channel->subscriptions.size();
    // With three subscriptions at the start, one added by the first handler sits at index 3 and is
    // not reached. The cleared flag is read before each handler, so a scene unload ends the loop.
    for (std::size_t i = 0; i < count && !channel->cleared; ++i) {
        const Subscription& s = channel->subscriptions[i];
        if (!Alive(s)) {
            channel->hasDead = true;
            continue;
        }
        // Copying the shared pointer matters because growth of the vector invalidates s; s is not
        // used after the call.
        const auto handler = s.handler; // the list may grow while it runs
        (*handler)(event);
    }
    --channel->dispatching;
    // Only the outermost dispatch compacts; a nested one still has a caller looping over the same
    // vector.
    if (channel->dispatching == 0 && channel->hasDead && !channel->cleared) Compact(*channel);
}

std::size_t SceneEventChannels::Count(std::type_index type) const {
    const auto found = channels_.find(type);
    if (found == channels_.end()) return 0;
    const auto& subs = found->second->subscriptions;
    // Dead entries can remain until the next compaction, so each one is checked instead of taking
    // the list's size.
    return static_cast<std::size_t>(std::count_if(subs.begin(), subs.end(), Alive));
}

void SceneEventChannels::Clear() {
    // Marked before being dropped: a running Publish holds its own pointer to the channel and
    // learns of the clear only through this flag.
    for (auto& [type, channel] : channels_) channel->cleared = true;
    channels_.clear();
}

} // namespace platform
