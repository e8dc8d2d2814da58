/*
 * Finds the agent interface among an object's components and reads the enabled state of the
 * component behind it.
 */
#include "kit/characters/NpcAgent.h"

#include "platform/scene/Component.h"

bool NpcAgent::AgentEnabled() { return AgentComponent().enabled(); }

NpcAgent* NpcAgent::Of(const platform::Object& object) {
    for (const auto& c : object.components())
        if (auto* agent = dynamic_cast<NpcAgent*>(c.get())) return agent;
    return nullptr;
}
