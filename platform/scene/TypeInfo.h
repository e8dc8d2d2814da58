#pragma once
// What a component type tells about itself: its name, its described fields (values and references)
// and its operations, so scene data can set fields, buttons and scripts can call operations, and
// copies of templates can be made.
#include "platform/scene/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;

// Record: a described plain struct (see RecordDescription in Describe.h); a list of records is List.
enum class FieldKind { Bool, Int, Float, String, Vec3, Vec4, ObjectRef, ComponentRef, List, Record };

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::function<Value(const Component&)> get;
    // Returns false when the value cannot be converted to the field's type.
    std::function<bool(Component&, const Value&)> set;
};

struct OpInfo {
    std::string name;
    int arity = 0;
    // Returns false when the arguments do not fit.
    std::function<bool(Component&, const ValueList&)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::function<std::unique_ptr<Component>()> create;                 // null if not default-constructible
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // field-wise copy

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OpInfo* FindOp(std::string_view opName) const;
    // The overload of `opName` that takes `arity` arguments; null when there is none.
    const OpInfo* FindOp(std::string_view opName, int arity) const;
    bool IsA(std::string_view typeName) const;
    bool IsA(const TypeInfo& other) const;
};

// Every described component type by name, for scene data files and "@Type" lookups.
class TypeRegistry {
public:
    static bool Add(const char* name, const TypeInfo& (*get)());
    static const TypeInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace platform
