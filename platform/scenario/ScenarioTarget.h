#pragma once

#include "platform/scene/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Component;
class Object;
struct FieldInfo;
struct OpInfo;

// What a script's PATH and PATH.field name in the running game.
//
// PATH is "a/b/c" from a scene root (inactive objects included; the active scene first, then
// the objects kept across loads), "@Type" for the first active object carrying a component of
// that type, or "@Type.field" for the object a described reference field of that component
// points at. PATH.field splits at the last "." after the last "/"; the field is looked up in
// the described fields of the object's components (the "@Type" component first), then among
// the object's own "active" (settable), "activeInHierarchy", "name" and "tag".
class ScenarioTarget {
public:
    // Nullptr with `why` when the path names nothing.
    static Object* ResolveObject(std::string_view path, std::string& why);

    static bool SplitField(std::string_view pathDotField, std::string& path, std::string& field);

    struct Field {
        Object* object = nullptr;
        Component* component = nullptr;  // null for the object's own fields
        const FieldInfo* info = nullptr;
        std::string name;

        Value Get() const;
        // False when the value does not fit the field (or the field is read-only).
        bool Set(const Value& value) const;
        bool IsReference() const;
    };
    static std::optional<Field> ResolveField(std::string_view pathDotField, std::string& why);

    struct Operation {
        Component* component = nullptr;
        const OpInfo* info = nullptr;
    };
    // The first component of the object at `path` describing `name` (the "@Type" one first).
    // Prefers the overload taking `arity` arguments; any overload of the name otherwise (its call
    // then reports the mismatch).
    static std::optional<Operation> ResolveOperation(std::string_view path, std::string_view name, std::string& why,
                                                     int arity = -1);

    // A script word for a described value: reference fields take a PATH or "null".
    static std::optional<Value> ParseFor(const Field& field, const std::string& text, std::string& why);
};

}  // namespace platform
