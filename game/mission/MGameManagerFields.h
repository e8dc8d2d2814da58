#pragma once
// Scripts, scene data and the debug overlay see the process-wide mission state through this
// component under the type name "MGameManager" (`@MGameManager.numberOfTargets`); it holds nothing
// itself and reads and writes MGameManager::Instance(). The mission frame puts one on the
// controller's object.
#include "platform/scene/Component.h"

#include <string>

class MGameManagerFields : public platform::Component {
public:
    static const platform::TypeInfo& StaticType();
    const platform::TypeInfo& type() const override { return StaticType(); }
    static void Describe(platform::Describer<MGameManagerFields>& d);

private:
    inline static const bool blRegistered_ =
        platform::TypeRegistry::Add("MGameManager", &MGameManagerFields::StaticType);

    int NumberOfTargets() const;
    void SetNumberOfTargets(int v);
    int MissionNumber() const;
    void SetMissionNumber(int v);
    bool IsReady() const;
    void SetIsReady(bool v);
    std::string MissionName() const;
    void SetMissionName(std::string v);
};
