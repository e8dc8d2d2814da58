/*
 * Turns the PATH and PATH.field words of a script into live objects, described fields and
 * operations. ResolveObject is the base: ResolveField splits off the last name and resolves the
 * rest, ResolveOperation resolves the whole path, and both then search the object's components
 * with the type named after "@" first. A Field carries either a component with its field
 * description or just the object and a built-in name, and Get and Set branch on that. The
 * resolving functions report failure as null or an empty optional, with the reason in `why`. Field
 * and Operation hold raw pointers, so resolve them again rather than keep them while objects may
 * be destroyed.
 */
#include "platform/scenario/ScenarioTarget.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"

namespace platform {

namespace {

// The type named by "@Type" in a path, or empty.
std::string_view TypeOf(std::string_view path)
{
    if (path.empty() || path[0] != '@') return {};
    path.remove_prefix(1);
    // Without a dot, find gives npos and substr takes all that is left, so "@Door" and
    // "@Door.frame" both give "Door". The result is a view into the caller's path.
    return path.substr(0, path.find('.'));
}

// A component reference leads to the object that owns it. An empty reference and a value of
// another kind both give null.
Object* ObjectOf(const Value& v)
{
    if (auto* o = std::get_if<Ref<Object>>(&v.data)) return o->get();
    if (auto* c = std::get_if<Ref<Component>>(&v.data)) return *c ? &(*c)->object() : nullptr;
    return nullptr;
}

// Components of `o` in the order fields and operations are searched: the preferred type first.
template <class F>
bool ForEachComponent(Object& o, std::string_view preferred, F&& f)
{
    // A preferred component that `f` turned down here is offered to it again in the second pass,
    // so `f` must stand being called twice for the same component. Returning true ends the search.
    if (!preferred.empty())
        for (const auto& c : o.components())
            if (!c->isDestroying() && c->type().IsA(preferred) && f(*c)) return true;
    for (const auto& c : o.components())
        if (!c->isDestroying() && f(*c)) return true;
    return false;
}

}  // namespace

Object* ScenarioTarget::ResolveObject(std::string_view path, std::string& why)
{
    if (path.empty()) {
        why = "empty path";
        return nullptr;
    }
    if (path[0] != '@') {
        Engine& e = Engine::Get();
        if (Object* o = e.activeScene().FindPath(path)) return o;
        if (Object* o = e.keptScene().FindPath(path)) return o;
        why = "no object at path \"" + std::string(path) + "\" in scene \"" + e.activeScene().name() + "\"";
        return nullptr;
    }
    std::string_view rest = path.substr(1);
    size_t dot = rest.find('.');
    std::string type(rest.substr(0, dot));
    // Asking the registry first tells a mistyped type name apart from a known type that no object
    // carries at the moment.
    if (!TypeRegistry::Find(type)) {
        why = "unknown component type \"" + type + "\"";
        return nullptr;
    }
    // The first active carrier; when every carrier is switched off, the first of them, so a
    // panel that has closed can still be looked at.
    Component* c = FindComponentByTypeName(type);
    if (!c) c = FindComponentByTypeName(type, true);
    if (!c) {
        why = "no object carries a " + type;
        return nullptr;
    }
    if (dot == std::string_view::npos) return &c->object();
    // @Type.ref[.ref...]: follow reference fields, each from the component the previous one named
    // (or, for an object reference, from the first component of that object describing the next).
    std::string chain = type;
    // `target` and `c` advance together: the object reached so far, and the component in which the
    // next name is looked up. `c` is null after a step through an object reference.
    Object* target = &c->object();
    std::string_view fields = rest.substr(dot + 1);
    // For "@Door.frame.lid" the first round takes "frame" and leaves "lid"; the second takes
    // "lid", leaves nothing and ends the loop.
    while (!fields.empty()) {
        const size_t next = fields.find('.');
        const std::string field(fields.substr(0, next));
        fields = next == std::string_view::npos ? std::string_view() : fields.substr(next + 1);
        const FieldInfo* f = c ? c->type().FindField(field) : nullptr;
        if (!c) {
            for (const auto& each : target->components())
                if ((f = each->type().FindField(field))) {
                    c = each.get();
                    break;
                }
        }
        if (!f) {
            why = chain + " has no described field \"" + field + "\"";
            return nullptr;
        }
        // Extended before the checks below, so their messages quote the path up to and including
        // the failing step, such as "Door.speed is not a reference".
        chain += "." + field;
        if (f->kind != FieldKind::ObjectRef && f->kind != FieldKind::ComponentRef) {
            why = chain + " is not a reference";
            return nullptr;
        }
        // Held in a local because `asComponent` below points into its data.
        const Value v = f->get(*c);
        target = ObjectOf(v);
        if (!target) {
            why = chain + " is null";
            return nullptr;
        }
        auto* asComponent = std::get_if<Ref<Component>>(&v.data);
        c = asComponent ? asComponent->get() : nullptr;
    }
    return target;
}

namespace {
// Transform values every object has, readable and writable as PATH.field.
bool IsObjectField(const std::string& name)
{
    // Keep in step with Field::Get and Field::Set. Get returns the tag for a name it does not
    // test, so a name added only here would read as the tag.
    static const char* const names[] = {"active", "activeInHierarchy", "name", "tag", "layer", "position",
                                        "localPosition", "localScale", "eulerAngles", "localEulerAngles"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}
}  // namespace

bool ScenarioTarget::SplitField(std::string_view pathDotField, std::string& path, std::string& field)
{
    // A dot before the last slash belongs to an object's name, so "a.b/c" has no field and is
    // refused. "@Door.frame.active" splits into "@Door.frame" and "active". Both parts are
    // non-empty on success, and the outputs are left untouched on failure.
    size_t slash = pathDotField.rfind('/');
    size_t dot = pathDotField.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot == 0 ||
        dot + 1 == pathDotField.size())
        return false;
    path = std::string(pathDotField.substr(0, dot));
    field = std::string(pathDotField.substr(dot + 1));
    return true;
}

Value ScenarioTarget::Field::Get() const
{
    // A described field wins: a component field called "name" hides the object's own name.
    if (component) return info->get(*component);
    if (name == "active") return Value(object->activeSelf());
    if (name == "activeInHierarchy") return Value(object->activeInHierarchy());
    if (name == "name") return Value(object->name);
    if (name == "layer") return Value(object->layer);
    const Transform& t = object->transform();
    if (name == "position") return Value(t.position());
    if (name == "localPosition") return Value(t.localPosition());
    if (name == "localScale") return Value(t.localScale());
    if (name == "eulerAngles") return Value(t.eulerAngles());
    if (name == "localEulerAngles") return Value(t.localEulerAngles());
    return Value(object->tag);
}

bool ScenarioTarget::Field::Set(const Value& value) const
{
    if (component) return info->set(*component, value);
    if (name == "active") {
        std::optional<bool> b = value.AsBool();
        if (b) object->SetActive(*b);
        return b.has_value();
    }
    if (name == "name" || name == "tag") {
        std::optional<std::string> s = value.AsString();
        if (!s) return false;
        (name == "name" ? object->name : object->tag) = *s;
        return true;
    }
    if (name == "layer") {
        std::optional<int> layer = value.AsInt();
        // Accepts 0 to 31; with -1 or 32 the object keeps its old layer.
        if (!layer || *layer < 0 || *layer > 31) return false;
        object->layer = *layer;
        return true;
    }
    // The remaining settable names take a vector. "activeInHierarchy" also ends up here and is
    // refused for any value, either by this conversion or by the last else below.
    std::optional<glm::vec3> v = value.AsVec3();
    if (!v) return false;
    Transform& t = object->transform();
    if (name == "position") t.SetPosition(*v);
    else if (name == "localPosition") t.SetLocalPosition(*v);
    else if (name == "localScale") t.SetLocalScale(*v);
    else if (name == "eulerAngles") t.SetEulerAngles(*v);
    else if (name == "localEulerAngles") t.SetLocalEulerAngles(*v);
    else return false;
    return true;
}

bool ScenarioTarget::Field::IsReference() const
{
    // `info` is null for the object's own fields, so those do not count as references.
    return info && (info->kind == FieldKind::ObjectRef || info->kind == FieldKind::ComponentRef);
}

std::optional<ScenarioTarget::Field> ScenarioTarget::ResolveField(std::string_view pathDotField, std::string& why)
{
    std::string path, name;
    if (!SplitField(pathDotField, path, name)) {
        why.assign(1, '"').append(pathDotField).append("\" is not PATH.field");
        return std::nullopt;
    }
    Object* o = ResolveObject(path, why);
    if (!o) return std::nullopt;
    Field out;
    out.object = o;
    out.name = name;
    // The returned bool can be ignored because `out.component` already tells whether a match was
    // found. The first component describing the name wins.
    ForEachComponent(*o, TypeOf(path), [&](Component& c) {
        if (const FieldInfo* f = c.type().FindField(name)) {
            out.component = &c;
            out.info = f;
            return true;
        }
        return false;
    });
    if (out.component) return out;
    if (IsObjectField(name)) return out;
    why = "no component of \"" + path + "\" describes a field \"" + name + "\"";
    return std::nullopt;
}

std::optional<ScenarioTarget::Operation> ScenarioTarget::ResolveOperation(std::string_view path,
                                                                          std::string_view name, std::string& why,
                                                                          int arity)
{
    Object* o = ResolveObject(path, why);
    if (!o) return std::nullopt;
    Operation out;
    // The exact argument count is tried on all components before the name alone. With `arity` 1, a
    // one-argument overload on a later component therefore beats a two-argument one on the "@Type"
    // component. The default of -1 skips this round.
    if (arity >= 0) {
        ForEachComponent(*o, TypeOf(path), [&](Component& c) {
            if (const OpInfo* op = c.type().FindOp(name, arity)) {
                out.component = &c;
                out.info = op;
                return true;
            }
            return false;
        });
        if (out.component) return out;
    }
    ForEachComponent(*o, TypeOf(path), [&](Component& c) {
        if (const OpInfo* op = c.type().FindOp(name)) {
            out.component = &c;
            out.info = op;
            return true;
        }
        return false;
    });
    if (out.component) return out;
    why = "no component of \"" + std::string(path) + "\" describes an operation \"" + std::string(name) + "\"";
    return std::nullopt;
}

std::optional<Value> ScenarioTarget::ParseFor(const Field& field, const std::string& text, std::string& why)
{
    // The text as written: the field converts it, so a quoted "0042" stays text for a string field.
    if (!field.IsReference()) return Value(text);
    // The empty Value clears a reference field when it is set. Without this test the word would be
    // looked up as an object path.
    if (text == "null") return Value();
    Object* o = ResolveObject(text, why);
    if (!o) return std::nullopt;
    // An object reference serves component fields too: their codec calls GetComponent on the
    // object for the type it needs, and the write fails if there is none.
    return Value(Ref<Object>(o));
}

}  // namespace platform
