/*
 * Wraps nlohmann's JSON parser behind the program's own JsonValue tree. ParseJson checks size and
 * depth, then copies the parsed document into JsonValue nodes; Dump copies the tree back and lets
 * the library write it. Reading a missing member or element gives a shared null value, so lookups
 * can be chained without checks, while the mutable lookups give a null pointer instead.
 */
#include "platform/data/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {
namespace {

// One static object serves every failed lookup, so the returned reference stays valid after the
// call.
const JsonValue& Null() {
    static const JsonValue null;
    return null;
}

// Builds a separate tree recursively, so the library's document can be dropped afterwards.
JsonValue Convert(const nlohmann::ordered_json& j) {
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean: return JsonValue(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer: return JsonValue(j.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const auto u = j.get<std::uint64_t>();
        // The parser reports non-negative integers as unsigned, so a plain 5 comes this way and
        // becomes an Integer. From 2^63 on the value turns into a double and may lose its low
        // digits.
        if (u <= static_cast<std::uint64_t>(INT64_MAX)) return JsonValue(static_cast<std::int64_t>(u));
        return JsonValue(static_cast<double>(u));
    }
    case nlohmann::ordered_json::value_t::number_float: return JsonValue(j.get<double>());
    case nlohmann::ordered_json::value_t::string: return JsonValue(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        JsonValue out = JsonValue::Array();
        for (const auto& e : j) out.Push(Convert(e));
        return out;
    }
    case nlohmann::ordered_json::value_t::object: {
        JsonValue out = JsonValue::Object();
        for (auto it = j.begin(); it != j.end(); ++it) out.Set(it.key(), Convert(it.value()));
        return out;
    }
    default: return JsonValue();
    }
}

// The reverse of Convert; the ordered type keeps object members in the order in which they were
// added.
nlohmann::ordered_json Back(const JsonValue& v) {
    switch (v.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return v.AsBool();
    case JsonValue::Type::Integer: return v.AsInteger();
    case JsonValue::Type::Number: return v.AsNumber();
    case JsonValue::Type::String: return v.AsString();
    case JsonValue::Type::Array: {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < v.size(); ++i) a.push_back(Back(v[i]));
        return a;
    }
    case JsonValue::Type::Object: {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        for (const auto& [k, m] : v.members()) o[k] = Back(m);
        return o;
    }
    }
    return nullptr;
}

} // namespace

// Any other type yields a shared empty string, not a conversion, so the returned reference is
// valid in either case.
const std::string& JsonValue::AsString() const {
    static const std::string empty;
    return type_ == Type::String ? string_ : empty;
}

std::size_t JsonValue::size() const {
    if (type_ == Type::Array) return items_.size();
    if (type_ == Type::Object) return members_.size();
    return 0;
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    return type_ == Type::Array && index < items_.size() ? items_[index] : Null();
}

// Searches the members one after another, so the cost grows with the size of the object.
const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (type_ != Type::Object) return Null();
    for (const auto& [k, v] : members_)
        if (k == key) return v;
    return Null();
}

bool JsonValue::Contains(std::string_view key) const {
    if (type_ != Type::Object) return false;
    return std::any_of(members_.begin(), members_.end(), [&](const auto& m) { return m.first == key; });
}

// A null value turns into an object on first use. An existing key keeps its place and only its
// value is replaced, so keys stay unique.
JsonValue& JsonValue::Set(std::string key, JsonValue value) {
    if (type_ == Type::Null) type_ = Type::Object;
    for (auto& [k, v] : members_)
        if (k == key) return v = std::move(value);
    members_.emplace_back(std::move(key), std::move(value));
    return members_.back().second;
}

void JsonValue::Erase(std::string_view key) {
    members_.erase(std::remove_if(members_.begin(), members_.end(), [&](const auto& m) { return m.first == key; }),
                   members_.end());
}

// Like Set, this turns a null value into the matching container on first use.
JsonValue& JsonValue::Push(JsonValue value) {
    if (type_ == Type::Null) type_ = Type::Array;
    items_.push_back(std::move(value));
    return items_.back();
}

// A null pointer marks a missing key here, because handing out the shared null for writing would
// change it for every reader.
JsonValue* JsonValue::Find(std::string_view key) {
    for (auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

JsonValue* JsonValue::At(std::size_t index) { return index < items_.size() ? &items_[index] : nullptr; }

// The library throws if a string in the tree is not valid UTF-8.
std::string JsonValue::Dump() const { return Back(*this).dump(); }

JsonParse ParseJson(std::string_view text, const JsonLimits& limits) {
    JsonParse out;
    // Tested before parsing, so an oversized text costs no parsing work.
    if (text.size() > limits.maxBytes) {
        out.error = JsonParse::Error::TooLarge;
        out.message = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return out;
    }
    bool tooDeep = false;
    // Returning false only discards the value and does not stop the parser, so the flag has to
    // carry the verdict out. Once it is set, everything that follows is discarded too.
    nlohmann::ordered_json::parser_callback_t limit = [&](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        if (depth > limits.maxDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true);
        // The parse can succeed with the deep parts dropped; such a document must be refused, not
        // returned incomplete.
        if (tooDeep) {
            out.error = JsonParse::Error::TooDeep;
            out.message = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            return out;
        }
        // Convert recurses once per level, so the depth check before it also bounds its stack use.
        out.value = Convert(doc);
    } catch (const nlohmann::ordered_json::exception& e) {
        // A syntax error found after the limit was passed is still reported as too deep, since
        // that came first.
        out.error = tooDeep ? JsonParse::Error::TooDeep : JsonParse::Error::Invalid;
        out.message = tooDeep ? "nested deeper than " + std::to_string(limits.maxDepth) + " levels"
                              : std::string("not valid JSON: ") + e.what();
    }
    return out;
}

} // namespace platform
