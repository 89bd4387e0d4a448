/*
 * Lays out the scene's canvases and passes pointer input, typed text and drawing on to their
 * components. Collect does the shared work: it walks the active objects and returns them in paint
 * order, which Draw follows forward and hit-testing backward, so what is painted last is hit
 * first. Layout stores the window size and bottom inset that later Collect calls use, so it has to
 * run before input and drawing. Elements hold plain pointers and are collected afresh for each
 * use, not kept.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include <imgui.h>

#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDraw.h"

namespace dl {

namespace {

// Stops at the first canvas on each branch, so a canvas nested in another is laid out as an
// ordinary element of the outer one.
void FindCanvases(SceneObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf()) return;
    if (Canvas* c = o.GetComponent<Canvas>()) {
        out.push_back(c);
        return;
    }
    for (const auto& child : o.children()) FindCanvases(*child, out);
}

// Every T in the subtree, inactive objects included.
template <class T>
void FindAll(const SceneObject& o, std::vector<T*>& out) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : o.children()) FindAll(*child, out);
}

// The first T on `o` or its nearest ancestor that has one.
template <class T>
T* Nearest(SceneObject* o) {
    // Accepts null and returns null, so the result of Topmost can be passed straight in.
    for (; o; o = o->parent()) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

// A Button or InputField takes the pointer even if the image beside it has raycastTarget off.
bool TakesPointer(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const InputField*>(c.get())) return true;
    }
    return false;
}

}  // namespace

std::vector<UiSystem::Element> UiSystem::Collect(Scene& scene) {
    std::vector<Canvas*> canvases;
    FindCanvases(scene.root(), canvases);
    // Stable, so canvases with equal sortOrder keep their tree order: orders 1, 0, 1 come out as
    // second, first, third.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<Element> elements;
    for (Canvas* canvas : canvases) {
        const Rect canvasRect = canvas->LayOut(window_, bottomInset_);
        const float s = canvas->scale();
        const float windowHeight = window_.y;
        auto toScreen = [s, windowHeight](const Rect& r) {
            // Scales and flips y, so the top edge becomes min: at scale 2 in a window 600 high, x
            // 10, y 20, 100x50 becomes (20,460)-(220,560).
            return ScreenRect{{r.x * s, windowHeight - (r.y + r.height) * s},
                              {(r.x + r.width) * s, windowHeight - r.y * s}};
        };
        auto visit = [&](auto& self, SceneObject& o, const Rect& parentRect, bool isCanvas) -> void {
            UiRect* ui = o.GetComponent<UiRect>();
            // A UiRect on the canvas object itself doesn't move the canvas; it only receives the
            // result below.
            const Rect rect = isCanvas || !ui ? parentRect : ui->Place(ui->safeArea ? canvas->safeArea() : parentRect);
            const ScreenRect screen = toScreen(rect);
            if (ui) ui->SetLaidOut(rect, screen);
            // Added before its children, so that they paint over it and are hit first.
            elements.push_back({&o, canvas, screen, TakesPointer(o)});
            for (const auto& child : o.children()) {
                if (child->activeSelf()) self(self, *child, rect, false);
            }
        };
        visit(visit, canvas->gameObject(), canvasRect, true);
    }
    // Taken from the canvas lowest in the sort order, or from the default reference size when no
    // canvas is active.
    guiScale_ = canvases.empty() ? Canvas::ScaleFor(Canvas::DEFAULT_REFERENCE, window_)
                                 : canvases.front()->scale();
    return elements;
}

SceneObject* UiSystem::Topmost(const std::vector<Element>& elements, glm::vec2 screen) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->takesPointer && it->rect.Contains(screen)) return it->object;
    }
    return nullptr;
}

void UiSystem::Layout(Scene& scene, glm::vec2 windowSize, float bottomInset) {
    window_ = windowSize;
    bottomInset_ = bottomInset;
    // These rectangles are what RaycastAll counts, so its answer dates from the last Layout.
    targets_.clear();
    for (const Element& e : Collect(scene)) {
        if (e.takesPointer) targets_.push_back(e.rect);
    }
}

void UiSystem::HandlePointer(Scene& scene, const InputState& input, bool pointerReleased) {
    pointer_ = input.pointer;
    if (input.pointerPressed) {
        SceneObject* hit = Topmost(Collect(scene), pointer_);
        InputField* field = Nearest<InputField>(hit);
        std::vector<InputField*> fields;
        FindAll(scene.root(), fields);
        // Without a field under the press, `field` is null and every field loses focus, including
        // those on inactive objects.
        for (InputField* f : fields) f->SetFocused(f == field);
        if (Button* button = Nearest<Button>(hit)) button->PointerDown();
    }
    if (pointerReleased) {
        // Laid out again: the press may have changed what is shown.
        Button* over = Nearest<Button>(Topmost(Collect(scene), pointer_));
        std::vector<Button*> buttons;
        FindAll(scene.root(), buttons);
        // Inactive objects were searched too, so a button hidden while held still gets its
        // release; only the one under the pointer is told that it ended over it.
        std::erase_if(buttons, [](const Button* b) { return !b->pressed(); });
        for (Button* b : buttons) b->PointerUp(b == over);
    }
}

void UiSystem::HandleText(Scene& scene, std::string_view typed, int backspaces) {
    if (typed.empty() && backspaces <= 0) return;
    for (const Element& e : Collect(scene)) {
        auto* field = e.object->GetComponent<InputField>();
        if (field && field->focused()) {
            // Backspaces go first: "abc" with one backspace and "d" becomes "abd". The other order
            // would delete the new character.
            field->Backspace(backspaces);
            field->Type(typed);
            return;
        }
    }
}

void UiSystem::Draw(Scene& scene, ImDrawList& list, Renderer& renderer) {
    for (const Element& e : Collect(scene)) {
        UiDraw d{list, renderer, e.canvas->scale()};
        const Button* button = e.object->GetComponent<Button>();
        const Color tint = button ? button->StateTint() : Color{};
        // Components paint in their order on the object, so a background Image has to come before
        // the text it lies behind. The tint reaches images only.
        for (const auto& c : e.object->components()) {
            if (auto* image = dynamic_cast<const Image*>(c.get())) image->Draw(d, e.rect, tint);
            if (auto* text = dynamic_cast<const Text*>(c.get())) text->Draw(d, e.rect);
            if (auto* field = dynamic_cast<const InputField*>(c.get())) field->Draw(d, e.rect);
        }
    }
}

// Starts the preparation, or starts it over; the next two DrawHidden calls only count down.
void UiSystem::PrepareImages() {
    preparingImages_ = true;
    framesToWait_ = 2;
    readied_.clear();
}

void UiSystem::DrawHidden(Scene& scene, ImDrawList& list, Renderer& renderer) {
    if (!preparingImages_) return;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    // Inactive objects are included, so images that aren't shown yet are prepared too.
    std::vector<Image*> images;
    FindAll(scene.root(), images);
    auto readied = [this](const std::shared_ptr<const PixelTexture>& texture) {
        // Weak references don't keep textures alive, and an expired one locks to null, which never
        // equals the non-null texture asked about.
        return std::any_of(readied_.begin(), readied_.end(),
                           [&](const std::weak_ptr<const PixelTexture>& r) { return r.lock() == texture; });
    };
    int drawn = 0;
    const ImVec2 outside(-2.0f, -2.0f), corner(-1.0f, -1.0f);
    for (const Image* image : images) {
        const std::shared_ptr<const PixelTexture>& texture = image->sprite().texture;
        if (!texture || texture->width() <= 0 || texture->height() <= 0 || readied(texture)) continue;
        // Leaves preparingImages_ set, so the next call continues and skips what readied_ holds.
        // With a limit of 4, ten textures would take three calls: 4, 4 and 2.
        if (drawn == HIDDEN_PER_FRAME) return;
        // Recorded before the handle is requested, so a texture that yields none isn't tried again
        // in this round, though it still counts towards the limit.
        readied_.push_back(texture);
        if (void* handle = renderer.TextureHandle(*texture)) {
            // Image and clip rectangle both lie off screen; `false` keeps the clip from being
            // intersected with the current one, which could leave it empty.
            list.PushClipRect(outside, corner, false);
            list.AddImage(handle, outside, corner);
            list.PopClipRect();
        }
        ++drawn;
    }
    preparingImages_ = false;
    readied_.clear();
}

// Counts all the targets under the point, covered ones included.
int UiSystem::RaycastAll(glm::vec2 screen) const {
    return static_cast<int>(
        std::count_if(targets_.begin(), targets_.end(), [screen](const ScreenRect& r) { return r.Contains(screen); }));
}

// Searches active elements in paint order and also returns buttons that others cover; TopmostAt
// tells what a press would reach.
std::vector<UiSystem::ButtonSpot> UiSystem::FindButtonsBoundTo(Scene& scene, std::string_view handler,
                                                               std::optional<int> argument) {
    std::vector<ButtonSpot> spots;
    for (const Element& e : Collect(scene)) {
        for (const auto& c : e.object->components()) {
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->Calls(handler, argument)) spots.push_back({b, e.rect});
        }
    }
    return spots;
}

SceneObject* UiSystem::TopmostAt(Scene& scene, glm::vec2 screen) { return Topmost(Collect(scene), screen); }

std::vector<UiSystem::Placement> UiSystem::Placements(Scene& scene) {
    std::vector<Placement> placements;
    for (const Element& e : Collect(scene)) placements.push_back({e.object, e.rect, e.canvas->scale()});
    return placements;
}

}  // namespace dl
