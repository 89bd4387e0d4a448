#pragma once
// Button: calls handlers of scene components, by name, on pointer events
// that UiSystem hands it.
//
//   onPress    the pointer went down on the button
//   onRelease  the pointer came up after going down on the button, wherever
//              it is then; every press gets its release, even when the
//              button was deactivated or made non-interactable meanwhile
//   onClick    the pointer came up over the button (it being the topmost
//              element there) after going down on it
// A hold button binds its ...Hold handler to onPress and its ...Unhold
// handler to onRelease.
//
// Each list holds calls { "object": path, "handler": name }, plus
// "argument": N for a handler that takes an int: the handler is
// called on every component of that object whose class declares it
// (ComponentClass::Invoke), in component order, calls in list order. A
// call that finds no such handler writes a log line.
//
// A button that is not interactable ignores presses and draws an image on
// its own object dimmed; while pressed that image is darker. The button
// takes pointer events over its whole rectangle, and presses on its
// descendants reach it when they have no button of their own. Main thread
// only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/FieldCodec.h"

namespace dl {

template <class T>
class ClassBuilder;

struct HandlerCall {
    SceneObject* object = nullptr;
    std::string handler;
    int argument = 0;  // for handlers that take one
};

// Reading checks that the object has a component whose class declares the
// handler, and that "argument" is given exactly when the handler takes one,
// so a misspelt name or a forgotten index fails the scene load.
template <>
struct FieldCodec<HandlerCall> {
    static Status Read(HandlerCall& v, const nlohmann::json& j, FieldResolver& r);
    static void Write(const HandlerCall& v, nlohmann::json& out);
};

class Button : public Component {
public:
    std::vector<HandlerCall> onPress;
    std::vector<HandlerCall> onRelease;
    std::vector<HandlerCall> onClick;
    bool interactable = true;

    static void Describe(ClassBuilder<Button>& c);

    // Pointer events (UiSystem). PointerDown is ignored unless interactable;
    // PointerUp unless pressed.
    void PointerDown();
    void PointerUp(bool overButton);
    bool pressed() const { return pressed_; }

    // Multiplies the colour of an image on the button's object.
    Color StateTint() const;
    // Whether any of the three lists calls a handler named `handler` (with
    // `argument`, when given).
    bool Calls(std::string_view handler, std::optional<int> argument = std::nullopt) const;

private:
    void Run(const std::vector<HandlerCall>& calls);

    bool pressed_ = false;
};

}  // namespace dl
