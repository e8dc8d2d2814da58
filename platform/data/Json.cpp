/*
 * Parses JSON text with nlohmann's parser and copies the result into the JsonValue tree, so
 * callers never handle the library's types. ParseJson checks the size, watches nesting and
 * repeated keys through a parser callback, and calls Convert once the whole text has passed. Back
 * goes the other way for Dump. Reading a JsonValue never fails: a missing member or wrong type
 * gives a shared null or an empty value, so lookups can be chained.
 */
#include "platform/data/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// Further repeated keys still parse but go unnamed, so a file full of them cannot flood the log.
constexpr std::size_t kMaxWarnings = 16;

// The lookups return references, so the null they hand out must outlive the call.
const JsonValue& Null() {
    static const JsonValue null;
    return null;
}

// Recurses once per nesting level; ParseJson calls it only after the depth check, which bounds the
// stack it uses.
JsonValue Convert(const nlohmann::ordered_json& j) {
    switch (j.type()) {
    case nlohmann::ordered_json::value_t::boolean: return JsonValue(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer: return JsonValue(j.get<std::int64_t>());
    // The parser gives non-negative integers this type, so a plain 42 comes through here and
    // becomes an Integer. 9223372036854775808 is one too large for int64 and becomes a Number,
    // which may lose low digits for such values.
    case nlohmann::ordered_json::value_t::number_unsigned: {
        const auto u = j.get<std::uint64_t>();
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

nlohmann::ordered_json Back(const JsonValue& v) {
    switch (v.type()) {
    case JsonValue::Type::Null: return nullptr;
    case JsonValue::Type::Bool: return v.AsBool();
    case JsonValue::Type::Integer: return v.AsInteger();
    case JsonValue::Type::Number: return v.AsNumber();
    case JsonValue::Type::String: return v.AsString();
    case JsonValue::Type::Array: {
        // Starting from an explicit array makes an empty one print as [] and not as null; the
        // object case does the same for {}.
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

// The parser's message for a reader of ours: without its exception tag, and with every byte outside
// printable ASCII escaped, since the message quotes the file's own text where it stopped.
std::string CleanMessage(std::string_view what) {
    if (what.rfind("[json.exception.", 0) == 0)
        if (const auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    std::string out;
    // Unsigned matters here: a negative char would widen to eight hex digits and be cut off. Byte
    // 0xe9 gives \xe9, whose four characters and closing NUL just fill the buffer.
    for (const unsigned char c : what) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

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

// A repeated key keeps its first position and takes the new value. The returned reference holds
// until members are next added or erased, since either can move them; the same goes for pointers
// from Find.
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

JsonValue& JsonValue::Push(JsonValue value) {
    if (type_ == Type::Null) type_ = Type::Array;
    items_.push_back(std::move(value));
    return items_.back();
}

JsonValue* JsonValue::Find(std::string_view key) {
    for (auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

JsonValue* JsonValue::At(std::size_t index) { return index < items_.size() ? &items_[index] : nullptr; }

// Gives compact text on one line, with members in their stored order. The library throws if a
// string is not valid UTF-8.
std::string JsonValue::Dump() const { return Back(*this).dump(); }

JsonParse ParseJson(std::string_view text, const JsonLimits& limits) {
    JsonParse out;
    if (text.size() > limits.maxBytes) {
        out.error = JsonParse::Error::TooLarge;
        out.message = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return out;
    }
    bool tooDeep = false;
    // The keys seen in each object still open, to name a key given twice (the last value counts).
    std::vector<std::vector<std::string>> openObjects;
    using Event = nlohmann::ordered_json::parse_event_t;
    nlohmann::ordered_json::parser_callback_t limit = [&](int depth, Event event, nlohmann::ordered_json& parsed) {
        // Once the limit is passed, each later callback returns false, so the parser discards
        // values instead of keeping them while it reads on.
        if (depth > limits.maxDepth) tooDeep = true;
        if (tooDeep) return false;
        if (event == Event::object_start) {
            openObjects.emplace_back();
        } else if (event == Event::object_end && !openObjects.empty()) {
            openObjects.pop_back();
        } else if (event == Event::key && !openObjects.empty() && parsed.is_string()) {
            std::vector<std::string>& keys = openObjects.back();
            const std::string& key = parsed.get_ref<const std::string&>();
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
            else if (out.warnings.size() < kMaxWarnings)
                out.warnings.push_back("duplicate key " + nlohmann::ordered_json(key).dump(-1, ' ', true) +
                                       ": the last value counts");
        }
        return true;
    };
    try {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/true);
        if (tooDeep) {
            out.error = JsonParse::Error::TooDeep;
            out.message = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            return out;
        }
        out.value = Convert(doc);
    } catch (const nlohmann::ordered_json::exception& e) {
        // A text can be both too deep and malformed, such as a long run of "[" never closed; the
        // depth is then what gets reported.
        out.error = tooDeep ? JsonParse::Error::TooDeep : JsonParse::Error::Invalid;
        out.message = tooDeep ? "nested deeper than " + std::to_string(limits.maxDepth) + " levels"
                              : "not valid JSON: " + CleanMessage(e.what());
        out.warnings.clear();
    }
    return out;
}

} // namespace platform
