/*
 * Turns stored listeners into calls and back into scene data. Decode builds bindings from nested
 * value lists, Encode writes the same shape again, and Fire looks up the target and its operation
 * anew at each call. A component target takes precedence over an object target. Check makes a
 * similar lookup ahead of time, but hands the reason back as text where Fire logs it.
 */
#include "platform/ui/OpBinding.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform::ui {

std::string OpBinding::Label() const {
    std::string out;
    if (Component* c = component.get()) out = c->object().name + "." + c->type().name + "." + operation;
    else if (Object* o = object.get()) out = o->name + "." + operation;
    else out = "(destroyed)." + operation;
    if (!args.empty()) {
        out += "(";
        for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].ToString();
        out += ")";
    }
    return out;
}

std::string OpBinding::Check(const Component& target, const std::string& operation, const ValueList& args,
                             int eventArity) {
    const int count = static_cast<int>(args.size());
    const OpInfo* op = target.type().FindOp(operation, count);
    // A binding without arguments may still suit an operation that takes the event's value, so
    // that arity is tried second; a negative eventArity skips this step. The lookup by name alone
    // comes last and lets the message below quote an arity, for example "takes 1 argument(s), the
    // binding gives 2".
    if (!op && count == 0 && eventArity >= 0) op = target.type().FindOp(operation, eventArity);
    if (!op) op = target.type().FindOp(operation);
    if (!op) return "component " + target.type().name + " has no operation '" + operation + "'";
    const int given = static_cast<int>(args.size());
    if (op->arity == given) return {};
    if (given == 0 && op->arity == eventArity) return {};
    return "operation " + target.type().name + "." + operation + " takes " + std::to_string(op->arity) +
           " argument(s), the binding gives " + std::to_string(given);
}

void OpBinding::Fire(const Value* eventArg) const {
    if (Component* c = component.get()) {
        // The overload with the binding's own arguments, else the one that takes the event's value.
        const OpInfo* op = c->type().FindOp(operation, static_cast<int>(args.size()));
        if (!op && args.empty() && eventArg) op = c->type().FindOp(operation, 1);
        if (!op) op = c->type().FindOp(operation);
        if (!op) {
            Log::Error("UI listener " + Label() + ": no such operation");
            return;
        }
        bool ok;
        // The event's value only fills an empty argument list: a binding that stores 5 passes 5
        // whatever the event carries.
        if (args.empty() && op->arity == 1 && eventArg) ok = op->call(*c, ValueList{*eventArg});
        else ok = op->call(*c, args);
        if (!ok) Log::Error("UI listener " + Label() + ": the arguments do not fit the operation");
        return;
    }
    if (Object* o = object.get()) {
        // AsBool is tested for holding a value, not for being true, so SetActive(false) also gets
        // through.
        if (operation == "SetActive" && args.size() == 1 && args[0].AsBool()) {
            o->SetActive(*args[0].AsBool());
            return;
        }
        Log::Error("UI listener " + Label() + ": objects only take SetActive(bool)");
        return;
    }
    Log::Warning("UI listener " + Label() + ": its target is gone");
}

Value OpBinding::Encode(const std::vector<OpBinding>& bindings) {
    ValueList list;
    list.reserve(bindings.size());
    for (const OpBinding& b : bindings) {
        Value target = b.component ? Value(b.component) : Value(b.object);
        list.push_back(Value(ValueList{target, Value(b.operation), Value(b.args)}));
    }
    return Value(std::move(list));
}

// One malformed entry rejects the whole list. Entries collect in a local vector, so `out` keeps
// its old bindings on failure. A null target is accepted and leaves both references unset.
bool OpBinding::Decode(const Value& value, std::vector<OpBinding>& out) {
    const ValueList* list = std::get_if<ValueList>(&value.data);
    if (!list) return false;
    std::vector<OpBinding> result;
    for (const Value& e : *list) {
        const ValueList* item = std::get_if<ValueList>(&e.data);
        if (!item || item->size() < 2 || item->size() > 3) return false;
        OpBinding b;
        if (auto c = std::get_if<Ref<Component>>(&(*item)[0].data)) b.component = *c;
        else if (auto o = std::get_if<Ref<Object>>(&(*item)[0].data)) b.object = *o;
        else if (!(*item)[0].isNull()) return false;
        auto op = std::get_if<std::string>(&(*item)[1].data);
        if (!op) return false;
        b.operation = *op;
        if (item->size() == 3) {
            // A bare third item counts as a single argument, so 5 is stored as the list {5}; null
            // means no arguments.
            if (auto a = std::get_if<ValueList>(&(*item)[2].data)) b.args = *a;
            else if (!(*item)[2].isNull()) b.args = ValueList{(*item)[2]};
        }
        result.push_back(std::move(b));
    }
    out = std::move(result);
    return true;
}

} // namespace platform::ui
