/*
 * Publishes the process-wide mission state as component properties. Each accessor goes straight to
 * MGameManager::Instance(), so a value written through the component is seen at once by code that
 * uses the singleton, and the reverse.
 */
#include "game/mission/MGameManagerFields.h"

#include "game/mission/MGameManager.h"
#include "platform/scene/Describe.h"

const platform::TypeInfo& MGameManagerFields::StaticType() {
    // Built on the first call and then reused. The name matches the one registered in the header,
    // not the C++ class name.
    static const platform::TypeInfo info =
        platform::BuildTypeInfo<MGameManagerFields, platform::Component>("MGameManager");
    return info;
}

void MGameManagerFields::Describe(platform::Describer<MGameManagerFields>& d) {
    // Accessor pairs rather than field pointers, because the component has no data member of its
    // own to point at.
    d.Property("numberOfTargets", &MGameManagerFields::NumberOfTargets, &MGameManagerFields::SetNumberOfTargets);
    d.Property("missionNumber", &MGameManagerFields::MissionNumber, &MGameManagerFields::SetMissionNumber);
    d.Property("isReady", &MGameManagerFields::IsReady, &MGameManagerFields::SetIsReady);
    d.Property("missionName", &MGameManagerFields::MissionName, &MGameManagerFields::SetMissionName);
}

int MGameManagerFields::NumberOfTargets() const { return MGameManager::Instance().numberOfTargets; }
// Stored as given, without a range check; a count below 1 already means that every target is done.
void MGameManagerFields::SetNumberOfTargets(int v) { MGameManager::Instance().numberOfTargets = v; }
int MGameManagerFields::MissionNumber() const { return MGameManager::Instance().missionNumber; }
void MGameManagerFields::SetMissionNumber(int v) { MGameManager::Instance().missionNumber = v; }
bool MGameManagerFields::IsReady() const { return MGameManager::Instance().isReady; }
void MGameManagerFields::SetIsReady(bool v) { MGameManager::Instance().isReady = v; }
std::string MGameManagerFields::MissionName() const { return MGameManager::Instance().missionName; }
void MGameManagerFields::SetMissionName(std::string v) { MGameManager::Instance().missionName = std::move(v); }
