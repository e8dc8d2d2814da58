/*
 * Answers lookups by name on described component types. A TypeInfo searches itself and then
 * follows its base pointers; the registry maps type names to getter functions and calls one only
 * when its type is looked up.
 */
#include "platform/scene/TypeInfo.h"

#include <algorithm>
#include <map>

namespace platform {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The most derived type comes first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == opName) return &o;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName, int arity) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == opName && o.arity == arity) return &o;
    return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

// Compares addresses, so each type must have a single TypeInfo object.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

namespace {
std::map<std::string, const TypeInfo& (*)(), std::less<>>& Types() {
    // Created on first use, so registration works during static initialisation in any order.
    static std::map<std::string, const TypeInfo& (*)(), std::less<>> types;
    return types;
}
} // namespace

bool TypeRegistry::Add(const char* name, const TypeInfo& (*get)()) {
    // Adding a name again replaces its earlier getter.
    Types()[name] = get;
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second();
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, get] : Types()) out.push_back(name);
    return out;
}

} // namespace platform
