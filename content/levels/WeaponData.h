#pragma once
// The weapons' and impact effects' tuning, read from weapons.json of the content data folder (the
// fields: kit/weapons/WeaponTuning.h) within the level data's size and depth limits. Every
// missing or bad field is a problem naming the file and the field; a file with a problem is not
// installed, and the game refuses to start with the first one.
#include "content/levels/MissionData.h"
#include "kit/weapons/WeaponTuning.h"

#include <optional>
#include <string>
#include <vector>

class WeaponData {
public:
    static constexpr const char* kFile = "weapons.json";

    WeaponTuning tuning;
    std::vector<DataProblem> problems;

    static WeaponData Parse(const std::optional<std::string>& text);
    static WeaponData Load(const std::string& dir);
    // Loads `dir`'s file and makes it the kit's catalogue and effects. Empty when installed;
    // otherwise the first problem as text, and nothing changes.
    static std::string Install(const std::string& dir);
};
