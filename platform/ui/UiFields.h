#pragma once
// Field codecs the widgets need beyond the core ones: 2D vectors (written as "(x, y)", stored in a
// 3D value with z = 0) and raw values (listener bindings described as lists).
#include "platform/scene/Describe.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace platform {

namespace ui {
// "(x, y)" or "(x, y, z)" (z ignored), or a vector value.
std::optional<glm::vec2> ParseVec2(const Value& v);
} // namespace ui

template <>
struct FieldCodec<glm::vec2> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static Value Get(const glm::vec2& v) { return Value(glm::vec3(v.x, v.y, 0.0f)); }
    static bool Set(glm::vec2& f, const Value& v) {
        auto p = ui::ParseVec2(v);
        if (p) f = *p;
        return p.has_value();
    }
};

template <>
struct FieldCodec<Value> {
    static constexpr FieldKind kind = FieldKind::List;
    static Value Get(const Value& v) { return v; }
    static bool Set(Value& f, const Value& v) {
        f = v;
        return true;
    }
};

} // namespace platform
