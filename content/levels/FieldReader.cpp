/*
 * Turns JSON values into checked C++ values for the level data readers. Document parses the text,
 * RequiredList fetches a list from it, and the remaining methods check single values. A failure is
 * added to the caller's problem list and comes back as null, nullopt or false, so a reader can
 * carry on and collect further problems in one pass.
 */
#include "content/levels/FieldReader.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

const platform::JsonValue* FieldReader::Document(const std::optional<std::string>& text,
                                               platform::JsonParse& parsed) {
    if (!text) {
        Problem("(file)", "missing");
        return nullptr;
    }
    parsed = platform::ParseJson(*text, platform::JsonLimits{MissionData::kMaxFileBytes, MissionData::kMaxDepth});
    if (!parsed.value) {
        Problem("(file)", parsed.message);
        return nullptr;
    }
    // Warnings are only logged; they do not join the problems and do not stop the reading.
    for (const std::string& w : parsed.warnings) platform::Log::Warning(std::string(file) + ": " + w);
    // The pointer leads into `parsed`, so the caller must keep that object alive and unchanged
    // while it uses the document.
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
    // Clamped as a double: a value beyond a float's range has no float to convert to.
    return static_cast<float>(std::clamp(v.AsNumber(), double(-FLT_MAX), double(FLT_MAX)));
}

std::optional<float> FieldReader::Angle(const platform::JsonValue& v, const std::string& field, int level) {
    // Only a finite number beyond the range is handled here, 400 for example. Other bad values
    // fall through to Number, which reports them, so each gets one problem.
    if (v.isNumber() && std::isfinite(v.AsNumber()) && std::fabs(v.AsNumber()) > 360.0) {
        Problem(field, "expected degrees, -360..360", level);
        return std::nullopt;
    }
    return Number(v, field, level);
}

std::optional<int> FieldReader::Integer(const platform::JsonValue& v, const std::string& field, int level, int lo,
                                        int hi) {
    // Compared as a double before any conversion, so 1e300 is refused rather than cast.
    const double n = v.AsNumber();
    // 2.5 fails because its floor is 2, NaN because it differs from itself, and infinity because
    // it lies above hi.
    if (!v.isNumber() || n != std::floor(n) || n < lo || n > hi) {
        const bool anyInt = lo == std::numeric_limits<int>::min() && hi == std::numeric_limits<int>::max();
        Problem(
            field,
            anyInt ? "expected an integer" : "expected an integer, " + std::to_string(lo) + ".." + std::to_string(hi),
            level);
        return std::nullopt;
    }
    return static_cast<int>(n);
}

// The limits themselves still count as ground: x = 45 passes and 45.5 does not.
bool FieldReader::Ground(const glm::vec3& p, const std::string& field, int level) {
    if (std::abs(p.x) > kGroundHalfWidth || p.z < kGroundNearZ || p.z > kGroundFarZ || p.y < 0.0f || p.y > kGroundTop) {
        char where[96];
        std::snprintf(where, sizeof where, "off the level's ground (x within %g, z %g..%g, y 0..%g)", kGroundHalfWidth,
                      kGroundNearZ, kGroundFarZ, kGroundTop);
        Problem(field, where, level);
        return false;
    }
    return true;
}

std::optional<glm::vec3> FieldReader::Vec3(const platform::JsonValue& v, const std::string& field, int level) {
    if (!v.isArray() || v.size() != 3) {
        Problem(field, "expected [x, y, z]", level);
        return std::nullopt;
    }
    glm::vec3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto n = Number(v[i], field + "[" + std::to_string(i) + "]", level);
        // Stops at the first bad component, so a vector gives at most one problem, named for
        // example "position[1]".
        if (!n) return std::nullopt;
        out[static_cast<int>(i)] = *n;
    }
    return out;
}
