/*
 * Loads, saves and runs the handler calls bound to a button. Reading resolves the target object
 * and checks the handler against the classes of its components; a pointer event later finds
 * handlers by name again, through Invoke on each component. pressed_ ties the two pointer events
 * together: PointerDown sets it, and PointerUp does nothing without it.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

namespace {

// Whether a component of `object` has the handler; `takesInt` tells if it
// takes an argument.
bool HasHandler(const SceneObject& object, std::string_view handler, bool& takesInt) {
    // The first component whose class declares the handler decides takesInt; components without a
    // class are passed over.
    for (const auto& c : object.components()) {
        const ComponentClass* cls = c->componentClass();
        if (const HandlerInfo* h = cls ? cls->FindHandler(handler) : nullptr) {
            takesInt = h->takesInt;
            return true;
        }
    }
    return false;
}

}  // namespace

Status FieldCodec<HandlerCall>::Read(HandlerCall& v, const nlohmann::json& j, FieldResolver& r) {
    const bool hasArgument = j.is_object() && j.contains("argument");
    // The exact key count rejects unknown keys: a misspelt "argment" leaves hasArgument false, so
    // 3 keys are found where 2 are allowed.
    if (!j.is_object() || j.size() != (hasArgument ? 3u : 2u) || !j.contains("object") ||
        !j.contains("handler") || !j["handler"].is_string() ||
        (hasArgument && !j["argument"].is_number_integer())) {
        return Error{"expected { \"object\": path, \"handler\": name[, \"argument\": int] }, got " +
                     j.dump()};
    }
    // Filled in a local, so v keeps its old value on every error return.
    HandlerCall call;
    if (auto st = FieldCodec<SceneObject*>::Read(call.object, j["object"], r); !st) return st;
    if (!call.object) return Error{"'object' must name an object, got null"};
    call.handler = j["handler"].get<std::string>();
    bool takesInt = false;
    if (!HasHandler(*call.object, call.handler, takesInt)) {
        return Error{"no component of object '" + j["object"].get<std::string>() +
                     "' has a handler '" + call.handler + "'"};
    }
    if (takesInt != hasArgument) {
        return Error{"handler '" + call.handler + (takesInt ? "' needs an \"argument\"" : "' takes no argument")};
    }
    if (hasArgument) {
        // Read as long long first, so that 3000000000 is reported as out of range instead of being
        // cut down to an int.
        const auto argument = j["argument"].get<long long>();
        if (argument < INT32_MIN || argument > INT32_MAX) return Error{"argument out of range: " + j.dump()};
        call.argument = static_cast<int>(argument);
    }
    v = std::move(call);
    return {};
}

void FieldCodec<HandlerCall>::Write(const HandlerCall& v, nlohmann::json& out) {
    out = {{"handler", v.handler}};
    FieldCodec<SceneObject*>::Write(v.object, out["object"]);
    bool takesInt = false;
    // Written only when the handler takes an argument, because Read refuses a superfluous one.
    if (v.object && HasHandler(*v.object, v.handler, takesInt) && takesInt) out["argument"] = v.argument;
}

void Button::Describe(ClassBuilder<Button>& c) {
    c.Field("onPress", &Button::onPress)
        .Field("onRelease", &Button::onRelease)
        .Field("onClick", &Button::onClick)
        .Field("interactable", &Button::interactable);
}

void Button::PointerDown() {
    if (!interactable) return;
    pressed_ = true;
    Run(onPress);
}

void Button::PointerUp(bool overButton) {
    if (!pressed_) return;
    // Cleared before the handlers run, so a handler that leads back into PointerUp does not
    // release a second time.
    pressed_ = false;
    Run(onRelease);
    // interactable is read after onRelease has run, so a release handler that turns it off also
    // suppresses the click.
    if (overButton && interactable) Run(onClick);
}

Color Button::StateTint() const {
    if (!interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed_) return {0.78f, 0.78f, 0.78f, 1.0f};
    return {};
}

bool Button::Calls(std::string_view handler, std::optional<int> argument) const {
    for (const auto* list : {&onPress, &onRelease, &onClick}) {
        for (const HandlerCall& call : *list) {
            if (call.handler == handler && (!argument || call.argument == *argument)) return true;
        }
    }
    return false;
}

void Button::Run(const std::vector<HandlerCall>& calls) {
    // Copies: a handler may change this button's lists or add components.
    const std::vector<HandlerCall> list = calls;
    for (const HandlerCall& call : list) {
        if (!call.object) continue;
        std::vector<Component*> targets;
        for (const auto& c : call.object->components()) targets.push_back(c.get());
        bool handled = false;
        for (Component* c : targets) {
            // Invoke stands left of the ||, so the remaining components are still called once one
            // has handled the call.
            if (const ComponentClass* cls = c->componentClass()) handled = cls->Invoke(*c, call.handler, call.argument) || handled;
        }
        if (!handled) {
            services().log.Write("button '" + gameObject().Path() + "': no handler '" + call.handler +
                                 "' on '" + call.object->Path() + "'");
        }
    }
}

}  // namespace dl
