#pragma once
// A JSON document tree for data files the game reads (level data and the like). Parsing checks the
// size and nesting limits first, so a hostile or broken file costs a clear error, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class JsonValue {
public:
    enum class Type { Null, Bool, Integer, Number, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : type_(Type::Bool), bool_(b) {}
    JsonValue(int i) : type_(Type::Integer), int_(i), number_(i) {}
    JsonValue(std::int64_t i) : type_(Type::Integer), int_(i), number_(static_cast<double>(i)) {}
    JsonValue(double d) : type_(Type::Number), number_(d) {}
    JsonValue(const char* s) : type_(Type::String), string_(s) {}
    JsonValue(std::string s) : type_(Type::String), string_(std::move(s)) {}
    static JsonValue Array() { JsonValue v; v.type_ = Type::Array; return v; }
    static JsonValue Object() { JsonValue v; v.type_ = Type::Object; return v; }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Number; } // integers too
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    // Values of the wrong type read as false / 0 / "" ; check the type first where it matters.
    bool AsBool() const { return type_ == Type::Bool && bool_; }
    std::int64_t AsInteger() const { return type_ == Type::Integer ? int_ : 0; }
    double AsNumber() const { return isNumber() ? number_ : 0.0; }
    const std::string& AsString() const;

    // Arrays: element count; objects: member count; else 0.
    std::size_t size() const;
    // Element of an array; a shared null value when out of range or not an array.
    const JsonValue& operator[](std::size_t index) const;
    // Member of an object; a shared null value when absent or not an object.
    const JsonValue& operator[](std::string_view key) const;
    bool Contains(std::string_view key) const;
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }

    // --- building and editing (tools and tests) ---
    JsonValue& Set(std::string key, JsonValue value); // turns a null into an object
    void Erase(std::string_view key);
    JsonValue& Push(JsonValue value);                 // turns a null into an array
    JsonValue* Find(std::string_view key);
    JsonValue* At(std::size_t index);
    std::string Dump() const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    std::int64_t int_ = 0;
    double number_ = 0.0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_; // in file order
};

struct JsonLimits {
    std::size_t maxBytes = 4u << 20; // larger texts are refused before parsing
    int maxDepth = 32;               // arrays/objects nested deeper are refused
};

struct JsonParse {
    enum class Error { None, TooLarge, TooDeep, Invalid };
    std::optional<JsonValue> value;
    Error error = Error::None;
    std::string message; // what went wrong, with the position for syntax errors; printable ASCII only
    // Parsed, but worth a line in the log: each key given twice in one object, named (at most 16).
    std::vector<std::string> warnings;
};

JsonParse ParseJson(std::string_view text, const JsonLimits& limits = {});

} // namespace platform
