#pragma once
// A described field's value as scene data, scripts and the debug overlay see it.
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Object;
class Component;

struct Value;
using ValueList = std::vector<Value>;

// A described plain struct (a record) as named field values, in its description's order.
struct ValueRecord {
    std::vector<std::string> names;
    ValueList values; // values[i] is the field names[i]
};

struct Value {
    using Data = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, glm::vec4, Ref<Object>,
                              Ref<Component>, ValueList, ValueRecord>;
    Data data;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(double v) : data(static_cast<float>(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(glm::vec3 v) : data(v) {}
    Value(glm::vec4 v) : data(v) {}
    Value(Ref<Object> v) : data(std::in_place_type<Ref<Object>>, v) {}
    Value(Ref<Component> v) : data(std::in_place_type<Ref<Component>>, v) {}
    Value(ValueList v) : data(std::move(v)) {}
    Value(ValueRecord v) : data(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data); }

    // Loose readers used when a script writes a field: "3" reads as int 3, float 3, bool true.
    std::optional<bool> AsBool() const;
    std::optional<int> AsInt() const;
    std::optional<float> AsFloat() const;
    std::optional<std::string> AsString() const;
    std::optional<glm::vec3> AsVec3() const;
    std::optional<glm::vec4> AsVec4() const;

    // Text form: ints as digits, floats in shortest round-trip form, bools true/false, vectors
    // "(x, y, z)", references by object name or "null", lists "[a, b]", records "{name: a, other: b}".
    std::string ToString() const;

    // Parses a script token: true/false, an int, a float, "(x, y, z)" or "(r, g, b, a)", else string.
    static Value Parse(const std::string& text);
    // "[a, b, c]" (elements optionally in double quotes, "[]" empty) as a list of texts; each
    // element is converted later by the field it is written to.
    static std::optional<ValueList> ParseList(const std::string& text);
};

// Compares a field value with a script's expected text: numbers numerically (floats within 1e-4),
// everything else by its text form.
bool ValueMatches(const Value& actual, const std::string& expected);

} // namespace platform
