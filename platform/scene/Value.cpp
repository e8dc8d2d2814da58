/*
 * Converts the variant behind Value between its types and to and from text. The As functions
 * return nullopt when a conversion does not fit, and strings are parsed on request, so text from
 * scene data can stand for numbers or vectors. Parse picks a type from the text alone, ParseList
 * splits a bracketed list, and ValueMatches compares a live value with expected text, with
 * tolerance for floats. The number and tuple parsers at the top serve all of these.
 */
#include "platform/scene/Value.h"

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

std::string FloatText(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

// Whole-string number parse; a leading '+' is accepted, anything left over is not.
template <class N>
bool ParseNumber(const std::string& s, N& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    // from_chars does not accept a plus sign itself, so it is stepped over here.
    if (*b == '+') ++b;
    auto res = std::from_chars(b, e, out);
    // Demanding that the whole string is used makes "3.5" fail as an int, which lets callers try
    // float next. Numbers out of range fail too.
    return res.ec == std::errc() && res.ptr == e;
}
bool ParseFloat(const std::string& s, float& out) { return ParseNumber(s, out); }
bool ParseInt(const std::string& s, int& out) { return ParseNumber(s, out); }

// Accepts any number of parts, so callers must check the size. Blanks around a part are trimmed,
// but an empty part, as in "(1,,2)", rejects the whole tuple.
std::optional<std::vector<float>> ParseTuple(const std::string& s) {
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') return std::nullopt;
    std::vector<float> parts;
    std::stringstream ss(s.substr(1, s.size() - 2));
    std::string item;
    while (std::getline(ss, item, ',')) {
        std::size_t a = item.find_first_not_of(" \t");
        std::size_t b = item.find_last_not_of(" \t");
        if (a == std::string::npos) return std::nullopt;
        float f;
        if (!ParseFloat(item.substr(a, b - a + 1), f)) return std::nullopt;
        parts.push_back(f);
    }
    return parts;
}

} // namespace

// Floats, vectors and references have no truth value here, and only the six spellings below count
// as text.
std::optional<bool> Value::AsBool() const {
    if (auto b = std::get_if<bool>(&data)) return *b;
    if (auto i = std::get_if<int>(&data)) return *i != 0;
    if (auto s = std::get_if<std::string>(&data)) {
        if (*s == "true" || *s == "True" || *s == "1") return true;
        if (*s == "false" || *s == "False" || *s == "0") return false;
    }
    return std::nullopt;
}

// Fractions are refused rather than rounded. The limit 2147483520 is the largest float below 2^31,
// so the cast cannot overflow.
std::optional<int> Value::AsInt() const {
    if (auto i = std::get_if<int>(&data)) return *i;
    if (auto b = std::get_if<bool>(&data)) return *b ? 1 : 0;
    if (auto f = std::get_if<float>(&data)) {
        // Whole floats outside the int range (a script's "1e12") are not ints.
        if (std::floor(*f) == *f && std::fabs(*f) < 2147483520.0f) return static_cast<int>(*f);
        return std::nullopt;
    }
    if (auto s = std::get_if<std::string>(&data)) {
        int v;
        if (ParseInt(*s, v)) return v;
        float f;
        // Lets text such as "1e3" or "4.0" through as 1000 and 4, while "2.5" gives nothing.
        if (ParseFloat(*s, f) && std::floor(f) == f && std::fabs(f) < 2147483520.0f) return static_cast<int>(f);
    }
    return std::nullopt;
}

std::optional<float> Value::AsFloat() const {
    if (auto f = std::get_if<float>(&data)) return *f;
    if (auto i = std::get_if<int>(&data)) return static_cast<float>(*i);
    if (auto s = std::get_if<std::string>(&data)) {
        float v;
        if (ParseFloat(*s, v)) return v;
    }
    return std::nullopt;
}

std::optional<std::string> Value::AsString() const {
    if (auto s = std::get_if<std::string>(&data)) return *s;
    // ToString would turn null into the word "null", so null is caught first and reported as no
    // string.
    if (isNull()) return std::nullopt;
    return ToString();
}

std::optional<glm::vec3> Value::AsVec3() const {
    if (auto v = std::get_if<glm::vec3>(&data)) return *v;
    if (auto s = std::get_if<std::string>(&data)) {
        auto t = ParseTuple(*s);
        if (t && t->size() == 3) return glm::vec3((*t)[0], (*t)[1], (*t)[2]);
    }
    return std::nullopt;
}

std::optional<glm::vec4> Value::AsVec4() const {
    if (auto v = std::get_if<glm::vec4>(&data)) return *v;
    // Three components are widened with 1 as the fourth, and a three-part tuple in text is treated
    // the same way.
    if (auto v = std::get_if<glm::vec3>(&data)) return glm::vec4(*v, 1.0f);
    if (auto s = std::get_if<std::string>(&data)) {
        auto t = ParseTuple(*s);
        if (t && t->size() == 4) return glm::vec4((*t)[0], (*t)[1], (*t)[2], (*t)[3]);
        if (t && t->size() == 3) return glm::vec4((*t)[0], (*t)[1], (*t)[2], 1.0f);
    }
    return std::nullopt;
}

std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(const std::string& s) const { return s; }
        // Reads the components as a plain array starting at x, which relies on glm storing them
        // side by side.
        std::string operator()(const glm::vec3& v) const { return Tuple(&v.x, 3); }
        std::string operator()(const glm::vec4& v) const { return Tuple(&v.x, 4); }
        static std::string Tuple(const float* f, int n) {
            std::string out(1, '(');
            for (int i = 0; i < n; ++i) {
                if (i) out.append(", ");
                out.append(FloatText(f[i]));
            }
            out.push_back(')');
            return out;
        }
        std::string operator()(const Ref<Object>& r) const { return r ? r->name : "null"; }
        std::string operator()(const Ref<Component>& r) const {
            if (!r) return "null";
            std::string out = r->object().name;
            out.append(" (").append(r->type().name).push_back(')');
            return out;
        }
        std::string operator()(const ValueList& l) const {
            std::string out = "[";
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (i) out += ", ";
                out += l[i].ToString();
            }
            return out + "]";
        }
        std::string operator()(const ValueRecord& r) const {
            std::string out = "{";
            // Stops at the shorter of the two lists, so a name without a value, or the reverse, is
            // left out.
            for (std::size_t i = 0; i < r.names.size() && i < r.values.size(); ++i) {
                if (i) out += ", ";
                out += r.names[i];
                out += ": ";
                out += r.values[i].ToString();
            }
            return out + "}";
        }
    };
    return std::visit(Visitor{}, data);
}

Value Value::Parse(const std::string& text) {
    if (text == "true") return Value(true);
    if (text == "false") return Value(false);
    int i;
    // Int is tried before float, so "3" becomes an int and "3.0" a float. "1" is also an int,
    // though AsBool still reads it as true.
    if (ParseInt(text, i)) return Value(i);
    float f;
    if (ParseFloat(text, f)) return Value(f);
    if (auto t = ParseTuple(text)) {
        // Tuples of other sizes, such as "(1, 2)", stay text.
        if (t->size() == 3) return Value(glm::vec3((*t)[0], (*t)[1], (*t)[2]));
        if (t->size() == 4) return Value(glm::vec4((*t)[0], (*t)[1], (*t)[2], (*t)[3]));
    }
    return Value(text);
}

// Items are kept as strings for the caller to convert: "[1, 2]" gives "1" and "2". The list is
// flat; brackets inside an item have no meaning. Here a and b are the positions of the outer
// brackets, and i never passes b.
std::optional<ValueList> Value::ParseList(const std::string& text) {
    std::size_t a = text.find_first_not_of(" \t");
    std::size_t b = text.find_last_not_of(" \t");
    if (a == std::string::npos || text[a] != '[' || text[b] != ']') return std::nullopt;
    ValueList out;
    std::size_t i = a + 1;
    auto skipBlanks = [&] {
        while (i < b && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    skipBlanks();
    // "[]" and "[ ]" are valid empty lists, unlike an empty item between commas.
    if (i == b) return out;
    for (;;) {
        skipBlanks();
        std::string item;
        if (i < b && text[i] == '"') {
            for (++i; i < b && text[i] != '"'; ++i) {
                // A backslash takes the next character as it is, so a quoted item can hold quotes;
                // commas need no escape there.
                if (text[i] == '\\' && i + 1 < b) ++i;
                item.push_back(text[i]);
            }
            if (i >= b) return std::nullopt; // unterminated quote
            ++i;
            skipBlanks();
        } else {
            const std::size_t start = i;
            while (i < b && text[i] != ',') ++i;
            std::size_t end = i;
            while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
            item = text.substr(start, end - start);
            if (item.empty()) return std::nullopt; // "[1,,2]"
        }
        out.emplace_back(std::move(item));
        if (i == b) return out;
        // Only a quoted item can stop short of a comma or the end, so this rejects text after the
        // closing quote, as in ["a" b].
        if (text[i] != ',') return std::nullopt;
        ++i;
    }
}

bool ValueMatches(const Value& actual, const std::string& expected) {
    if (std::holds_alternative<float>(actual.data) || std::holds_alternative<int>(actual.data)) {
        float want;
        if (ParseFloat(expected, want)) {
            float have = *actual.AsFloat();
            // The tolerance grows with the expected number but has a floor: 0.2 for 2000, 0.0001
            // for 0.5.
            return std::fabs(have - want) <= 1e-4f * std::max(1.0f, std::fabs(want));
        }
        // "1" and "0" were already compared as numbers above, so this is reached by the words: an
        // int never matches "true" or "false".
        if (auto b = Value(expected).AsBool(); b && std::holds_alternative<int>(actual.data)) {
            return false;
        }
    }
    if (auto b = std::get_if<bool>(&actual.data)) {
        // Any spelling AsBool knows is accepted, so a true value matches "1" as well as "True".
        auto want = Value(expected).AsBool();
        return want && *want == *b;
    }
    if (auto v = std::get_if<glm::vec3>(&actual.data)) {
        // Parsing the expected text makes spacing irrelevant: "(1,2,3)" matches as well as "(1, 2,
        // 3)".
        auto want = Value(expected).AsVec3();
        if (!want) return false;
        for (int k = 0; k < 3; ++k)
            if (std::fabs((*v)[k] - (*want)[k]) > 1e-3f) return false;
        return true;
    }
    // Everything else must equal the printed form exactly, so a vec4 has to be written with a
    // blank after each comma.
    return actual.ToString() == expected;
}

} // namespace platform
