#pragma once
// The checks every level data reader makes on a JSON value: each failure becomes one DataProblem
// naming the file, the field and the level, and the value reads as absent.
#include "content/levels/MissionData.h"
#include "platform/data/Json.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

class FieldReader {
public:
    // The level-local ground every placement of the hazard and AI files stands on: x across, z ahead
    // of the level's start, y up.
    static constexpr float kGroundHalfWidth = 45.0f, kGroundNearZ = -35.0f, kGroundFarZ = 75.0f, kGroundTop = 10.0f;

    FieldReader(const char* file, std::vector<DataProblem>& problems) : file(file), problems(problems) {}

    void Problem(const std::string& field, const std::string& what, int level = -1) {
        problems.push_back({file, field, what, level});
    }
    // The file's text parsed within the mission data's size and depth limits; null, with a "(file)"
    // problem, when the text is missing or is not JSON. The document lives in `parsed`.
    const platform::JsonValue* Document(const std::optional<std::string>& text, platform::JsonParse& parsed);
    // parent[key] when it is a list; null, with a "missing or not a list" problem, otherwise.
    const platform::JsonValue* RequiredList(const platform::JsonValue& parent, const char* key);
    // A finite number; one beyond a float's range reads as the float's largest (every field's range
    // check refuses it).
    std::optional<float> Number(const platform::JsonValue& v, const std::string& field, int level);
    // Degrees, -360..360, as the level file's yaws.
    std::optional<float> Angle(const platform::JsonValue& v, const std::string& field, int level);
    // A whole number within lo..hi.
    std::optional<int> Integer(const platform::JsonValue& v, const std::string& field, int level, int lo, int hi);
    // [x, y, z] of finite numbers.
    std::optional<glm::vec3> Vec3(const platform::JsonValue& v, const std::string& field, int level);
    // True when p lies on the level's ground; a problem otherwise.
    bool Ground(const glm::vec3& p, const std::string& field, int level);

private:
    const char* file;
    std::vector<DataProblem>& problems;
};
