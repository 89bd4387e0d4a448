#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ComponentClass.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"

namespace dl {

namespace {

bool HasHandler(const SceneObject& object, std::string_view handler) {
    return std::any_of(object.components().begin(), object.components().end(), [&](const auto& c) {
        const ComponentClass* cls = c->componentClass();
        return cls && cls->handlers.find(handler) != cls->handlers.end();
    });
}

}  // namespace

Status FieldCodec<HandlerCall>::Read(HandlerCall& v, const nlohmann::json& j, FieldResolver& r) {
    if (!j.is_object() || j.size() != 2 || !j.contains("object") || !j.contains("handler") ||
        !j["handler"].is_string()) {
        return Error{"expected { \"object\": path, \"handler\": name }, got " + j.dump()};
    }
    HandlerCall call;
    if (auto st = FieldCodec<SceneObject*>::Read(call.object, j["object"], r); !st) return st;
    if (!call.object) return Error{"'object' must name an object, got null"};
    call.handler = j["handler"].get<std::string>();
    if (!HasHandler(*call.object, call.handler)) {
        return Error{"no component of object '" + j["object"].get<std::string>() +
                     "' has a handler '" + call.handler + "'"};
    }
    v = std::move(call);
    return {};
}

nlohmann::json FieldCodec<HandlerCall>::Write(const HandlerCall& v) {
    return {{"object", FieldCodec<SceneObject*>::Write(v.object)}, {"handler", v.handler}};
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
    pressed_ = false;
    Run(onRelease);
    if (overButton && interactable) Run(onClick);
}

Color Button::StateTint() const {
    if (!interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed_) return {0.78f, 0.78f, 0.78f, 1.0f};
    return {};
}

bool Button::Calls(std::string_view handler) const {
    for (const auto* list : {&onPress, &onRelease, &onClick}) {
        for (const HandlerCall& call : *list) {
            if (call.handler == handler) return true;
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
            if (const ComponentClass* cls = c->componentClass()) handled = cls->Invoke(*c, call.handler) || handled;
        }
        if (!handled) {
            services().log.Write("button '" + gameObject().Path() + "': no handler '" + call.handler +
                                 "' on '" + call.object->Path() + "'");
        }
    }
}

}  // namespace dl
