/*
 * Checks JSON values for the level data readers and turns a failure into one recorded problem and
 * an empty result, which callers test before going on. A reader calls Document first, then
 * RequiredList on what that returns, and Number or Vec3 for the fields further down.
 */
#include "content/levels/FieldReader.h"

#include <cmath>

const platform::JsonValue* FieldReader::Document(const std::optional<std::string>& text,
                                               platform::JsonParse& parsed) {
    if (!text) {
        // No level is passed here, so the problem is stored with -1 and counts for the file as a
        // whole.
        Problem("(file)", "missing");
        return nullptr;
    }
    parsed = platform::ParseJson(*text, platform::JsonLimits{MissionData::kMaxFileBytes, MissionData::kMaxDepth});
    if (!parsed.value) {
        Problem("(file)", parsed.message);
        return nullptr;
    }
    return &*parsed.value;
}

const platform::JsonValue* FieldReader::RequiredList(const platform::JsonValue& parent, const char* key) {
    const platform::JsonValue& v = parent[key];
    if (!v.isArray()) {
        Problem(key, "missing or not a list");
        return nullptr;
    }
    return &v;
}

std::optional<float> FieldReader::Number(const platform::JsonValue& v, const std::string& field, int level) {
    if (!v.isNumber() || !std::isfinite(v.AsNumber())) {
        Problem(field, "expected a number", level);
        return std::nullopt;
    }
    return static_cast<float>(v.AsNumber());
}

std::optional<glm::vec3> FieldReader::Vec3(const platform::JsonValue& v, const std::string& field, int level) {
    if (!v.isArray() || v.size() != 3) {
        Problem(field, "expected [x, y, z]", level);
        return std::nullopt;
    }
    glm::vec3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto n = Number(v[i], field + "[" + std::to_string(i) + "]", level);
        // Stops at the first bad component: [1, "a", "b"] gives one problem, named FIELD[1].
        if (!n) return std::nullopt;
        out[static_cast<int>(i)] = *n;
    }
    return out;
}
