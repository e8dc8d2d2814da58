#pragma once
// Describing a component's fields and operations, next to its declaration:
//
//   BL_DEFINE_COMPONENT(Door, platform::Component)
//   void Door::Describe(platform::Describer<Door>& d) {
//       d.Field("speed", &Door::speed);          // bool, int, float, string, vec3, vec4, enums,
//       d.Field("frame", &Door::frame);          // Ref<Object>, Ref<SomeComponent>, vectors of these
//       d.Op("Open", &Door::Open);               // public operation; simple arguments allowed
//   }
//
// Plain structs held in fields (alone, in vectors or behind shared_ptr) are records, described once
// beside their declaration and read and written as named values (ValueRecord):
//
//   template <> struct platform::RecordDescription<Hinge> {
//       static void Describe(platform::RecordDescriber<Hinge>& d);  // d.Field("angle", &Hinge::angle); ...
//   };
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/TypeInfo.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// How one C++ field type maps onto Value.
template <class F, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static Value Get(const bool& v) { return Value(v); }
    static bool Set(bool& f, const Value& v) {
        auto b = v.AsBool();
        if (b) f = *b;
        return b.has_value();
    }
};
template <>
struct FieldCodec<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Value Get(const int& v) { return Value(v); }
    static bool Set(int& f, const Value& v) {
        auto i = v.AsInt();
        if (i) f = *i;
        return i.has_value();
    }
};
template <>
struct FieldCodec<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Value Get(const float& v) { return Value(v); }
    static bool Set(float& f, const Value& v) {
        auto x = v.AsFloat();
        if (x) f = *x;
        return x.has_value();
    }
};
template <>
struct FieldCodec<double> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Value Get(const double& v) { return Value(static_cast<float>(v)); }
    static bool Set(double& f, const Value& v) {
        auto x = v.AsFloat();
        if (x) f = *x;
        return x.has_value();
    }
};
template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static Value Get(const std::string& v) { return Value(v); }
    static bool Set(std::string& f, const Value& v) {
        auto s = v.AsString();
        if (s) f = *s;
        return s.has_value();
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static Value Get(const glm::vec3& v) { return Value(v); }
    static bool Set(glm::vec3& f, const Value& v) {
        auto x = v.AsVec3();
        if (x) f = *x;
        return x.has_value();
    }
};
template <>
struct FieldCodec<glm::vec4> {
    static constexpr FieldKind kind = FieldKind::Vec4;
    static Value Get(const glm::vec4& v) { return Value(v); }
    static bool Set(glm::vec4& f, const Value& v) {
        auto x = v.AsVec4();
        if (x) f = *x;
        return x.has_value();
    }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Value Get(const E& v) { return Value(static_cast<int>(v)); }
    static bool Set(E& f, const Value& v) {
        auto i = v.AsInt();
        if (i) f = static_cast<E>(*i);
        return i.has_value();
    }
};
template <>
struct FieldCodec<Ref<Object>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static Value Get(const Ref<Object>& v) { return Value(v); }
    static bool Set(Ref<Object>& f, const Value& v) {
        if (v.isNull()) { f.reset(); return true; }
        if (auto o = std::get_if<Ref<Object>>(&v.data)) { f = *o; return true; }
        if (auto c = std::get_if<Ref<Component>>(&v.data)) {
            f = *c ? Ref<Object>(&(*c)->object()) : Ref<Object>();
            return true;
        }
        return false;
    }
};
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static Value Get(const Ref<C>& v) { return Value(Ref<Component>(v.get())); }
    static bool Set(Ref<C>& f, const Value& v) {
        if (v.isNull()) { f.reset(); return true; }
        if (auto c = std::get_if<Ref<Component>>(&v.data)) {
            if (!*c) { f.reset(); return true; }
            if (C* t = dynamic_cast<C*>(c->get())) { f = Ref<C>(t); return true; }
            if (C* t = (*c)->object().template GetComponent<C>()) { f = Ref<C>(t); return true; }
            return false;
        }
        if (auto o = std::get_if<Ref<Object>>(&v.data)) {
            if (!*o) { f.reset(); return true; }
            if (C* t = (*o)->template GetComponent<C>()) { f = Ref<C>(t); return true; }
            return false;
        }
        return false;
    }
};
template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static Value Get(const std::vector<E>& v) {
        ValueList out;
        out.reserve(v.size());
        for (const E& e : v) out.push_back(FieldCodec<E>::Get(e));
        return Value(std::move(out));
    }
    static bool Set(std::vector<E>& f, const Value& v) {
        std::optional<ValueList> parsed;
        if (auto text = std::get_if<std::string>(&v.data)) parsed = Value::ParseList(*text);
        auto list = parsed ? &*parsed : std::get_if<ValueList>(&v.data);
        if (!list) return false;
        // Element i is written over the current element i, so a record written by some of its
        // names keeps the rest; new elements start from their defaults.
        std::vector<E> out = f;
        out.resize(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            if (!FieldCodec<E>::Set(out[i], (*list)[i])) return false;
        f = std::move(out);
        return true;
    }
};

// --- records: plain structs described field by field ---

// Specialise with `static void Describe(RecordDescriber<R>&)` to make R a record.
template <class R>
struct RecordDescription {};

template <class R, class = void>
struct IsRecord : std::false_type {};
template <class R>
struct IsRecord<R, std::void_t<decltype(&RecordDescription<R>::Describe)>> : std::true_type {};

template <class R>
class RecordDescriber {
public:
    struct Entry {
        std::string name;
        std::function<Value(const R&)> get;
        std::function<bool(R&, const Value&)> set;
    };

    template <class F>
    RecordDescriber& Field(std::string name, F R::*member) {
        using Codec = FieldCodec<F>;
        entries.push_back(Entry{std::move(name), [member](const R& r) { return Codec::Get(r.*member); },
                                [member](R& r, const Value& v) { return Codec::Set(r.*member, v); }});
        return *this;
    }
    // A field stored in another form than it is shown (a colour kept as its own type, shown as vec4).
    template <class F>
    RecordDescriber& Property(std::string name, std::function<F(const R&)> get, std::function<void(R&, F)> set) {
        using Codec = FieldCodec<F>;
        entries.push_back(Entry{std::move(name), [get](const R& r) { return Codec::Get(get(r)); },
                                [set](R& r, const Value& v) {
                                    F tmp{};
                                    if (!Codec::Set(tmp, v)) return false;
                                    set(r, tmp);
                                    return true;
                                }});
        return *this;
    }

    std::vector<Entry> entries;
};

template <class R>
const std::vector<typename RecordDescriber<R>::Entry>& RecordEntries() {
    static const std::vector<typename RecordDescriber<R>::Entry> entries = [] {
        RecordDescriber<R> d;
        RecordDescription<R>::Describe(d);
        return std::move(d.entries);
    }();
    return entries;
}

// A record reads as its named fields. It is written from named fields (those not named keep their
// value; an unknown name refuses the whole write) or, in scene data, from values in field order.
template <class R>
struct FieldCodec<R, std::enable_if_t<IsRecord<R>::value>> {
    static constexpr FieldKind kind = FieldKind::Record;
    static Value Get(const R& r) {
        ValueRecord out;
        for (const auto& e : RecordEntries<R>()) {
            out.names.push_back(e.name);
            out.values.push_back(e.get(r));
        }
        return Value(std::move(out));
    }
    static bool Set(R& f, const Value& v) {
        const auto& entries = RecordEntries<R>();
        R copy = f;
        if (auto rec = std::get_if<ValueRecord>(&v.data)) {
            if (rec->names.size() != rec->values.size()) return false;
            for (std::size_t i = 0; i < rec->names.size(); ++i) {
                const auto e = std::find_if(entries.begin(), entries.end(),
                                            [&](const auto& entry) { return entry.name == rec->names[i]; });
                if (e == entries.end() || !e->set(copy, rec->values[i])) return false;
            }
        } else if (auto list = std::get_if<ValueList>(&v.data)) {
            if (list->size() > entries.size()) return false;
            for (std::size_t i = 0; i < list->size(); ++i)
                if (!entries[i].set(copy, (*list)[i])) return false;
        } else {
            return false;
        }
        f = std::move(copy);
        return true;
    }
};

// A shared record (a sky shared with the render settings) reads as the record, null as null; a
// write makes a new record from the old one's values, so other holders keep theirs.
template <class R>
struct FieldCodec<std::shared_ptr<R>, std::enable_if_t<IsRecord<R>::value>> {
    static constexpr FieldKind kind = FieldKind::Record;
    static Value Get(const std::shared_ptr<R>& p) { return p ? FieldCodec<R>::Get(*p) : Value(); }
    static bool Set(std::shared_ptr<R>& f, const Value& v) {
        if (v.isNull()) {
            f.reset();
            return true;
        }
        R copy = f ? *f : R{};
        if (!FieldCodec<R>::Set(copy, v)) return false;
        f = std::make_shared<R>(std::move(copy));
        return true;
    }
};

template <class T>
class Describer {
public:
    explicit Describer(TypeInfo& info) : info_(info) {}

    template <class F>
    Describer& Field(std::string name, F T::*member) {
        using Codec = FieldCodec<F>;
        info_.fields.push_back(FieldInfo{
            std::move(name), Codec::kind,
            [member](const Component& c) { return Codec::Get(static_cast<const T&>(c).*member); },
            [member](Component& c, const Value& v) { return Codec::Set(static_cast<T&>(c).*member, v); }});
        return *this;
    }

    // A field read and written through functions (a property).
    template <class F>
    Describer& Property(std::string name, F (T::*getter)() const, void (T::*setter)(F)) {
        using Codec = FieldCodec<std::decay_t<F>>;
        info_.fields.push_back(FieldInfo{
            std::move(name), Codec::kind,
            [getter](const Component& c) { return Codec::Get((static_cast<const T&>(c).*getter)()); },
            [setter](Component& c, const Value& v) {
                std::decay_t<F> tmp{};
                if (!Codec::Set(tmp, v)) return false;
                if (setter) (static_cast<T&>(c).*setter)(tmp);
                return setter != nullptr;
            }});
        return *this;
    }

    // An operation: a member function with up to a few simple arguments. One returning Routine is
    // started on the component.
    template <class R, class... A>
    Describer& Op(std::string name, R (T::*fn)(A...)) {
        info_.ops.push_back(OpInfo{std::move(name), static_cast<int>(sizeof...(A)),
                                   [fn](Component& c, const ValueList& args) {
                                       return Call(static_cast<T&>(c), fn, args,
                                                   std::index_sequence_for<A...>{});
                                   }});
        return *this;
    }

private:
    template <class R, class... A, std::size_t... I>
    static bool Call(T& self, R (T::*fn)(A...), const ValueList& args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(A)) return false;
        std::tuple<std::decay_t<A>...> values;
        bool ok = true;
        ((ok = ok && FieldCodec<std::decay_t<A>>::Set(std::get<I>(values), args[I])), ...);
        if (!ok) return false;
        if constexpr (std::is_same_v<R, Routine>) {
            self.StartRoutine((self.*fn)(std::get<I>(values)...));
        } else {
            (self.*fn)(std::get<I>(values)...);
        }
        return true;
    }

    TypeInfo& info_;
};

template <class T, class Base>
TypeInfo BuildTypeInfo(const char* name) {
    static_assert(std::is_base_of_v<Base, T>, "BL_DEFINE_COMPONENT: Base must be a base of the type");
    TypeInfo info;
    info.name = name;
    info.base = &Base::StaticType();
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
        info.clone = [](const Component& c) { return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c))); };
    } else if constexpr (std::is_default_constructible_v<T>) {
        // Not copyable: a default instance with every described field copied over.
        info.clone = [](const Component& c) {
            auto copy = std::make_unique<T>();
            copy->SetEnabled(c.enabled());
            for (const TypeInfo* t = &c.type(); t; t = t->base)
                for (const FieldInfo& f : t->fields) f.set(*copy, f.get(c));
            return std::unique_ptr<Component>(std::move(copy));
        };
    }
    Describer<T> d(info);
    T::Describe(d);
    return info;
}

} // namespace platform

// In the .cpp of a component type: defines its type description.
#define BL_DEFINE_COMPONENT(T, Base)                                                 \
    const ::platform::TypeInfo& T::StaticType() {                                    \
        static const ::platform::TypeInfo info = ::platform::BuildTypeInfo<T, Base>(#T); \
        return info;                                                                 \
    }
