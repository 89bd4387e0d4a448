/*
 * Gathers the scene tree, the figures, the settings and the recorded events into one JSON object.
 * BuildDump first indexes the canvas placements by object, then a Walker visits the tree depth
 * first and fills one JSON map for each section, and these are moved into the result. Building a
 * dump is not free of side effects: the animators' triggers are taken as they are read, so a
 * second dump does not repeat them.
 */
#include "app/Dump.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/CameraPicker.h"
#include "main/SceneMainManager.h"
#include "platform/Animator.h"
#include "platform/ComponentClass.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PixelFont.h"
#include "platform/ui/Text.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "skin/FigureBounds.h"

namespace dl {
namespace {

using nlohmann::json;

// The JSON library turns a braced list into an object when every element is a pair that starts
// with a string, and into an array otherwise. Three bare numbers therefore give an array.
json Vec(glm::vec3 v) { return {v.x, v.y, v.z}; }

// The corners become a corner and a size: (10, 20) to (110, 70) is written as [10, 20, 100, 50].
json RectJson(const ScreenRect& r) { return {r.min.x, r.min.y, r.size().x, r.size().y}; }

struct Walker {
    json objects = json::object();
    json texts = json::object();
    json images = json::object();
    json components = json::object();
    json animators = json::object();
    std::map<std::string, int> seen;
    // The values point into the caller's placement list, which must stay alive and unchanged
    // during the walk.
    std::unordered_map<const SceneObject*, const UiSystem::Placement*> placed;

    // Counts how often a path has come up in this walk and suffixes the repeats: the first "A/B"
    // keeps its name, the second becomes "A/B[2]". The result depends on the order of visits, so
    // call it once for each object.
    std::string Key(const std::string& path) {
        const int n = ++seen[path];
        return n == 1 ? path : path + "[" + std::to_string(n) + "]";
    }

    // Records the object before its children, so repeated paths are numbered in tree order.
    // Inactive objects are visited too and show up with their flags.
    void Visit(SceneObject& o) {
        const std::string path = Key(o.Path());
        objects[path] = {{"active", o.activeSelf()},
                         {"activeInHierarchy", o.activeInHierarchy()},
                         {"position", Vec(o.transform().position())},
                         {"euler", Vec(o.transform().eulerAngles())}};
        // Objects that are not laid out on a canvas have no placement and get neither a rect nor a
        // text size.
        const auto at = placed.find(&o);
        const UiSystem::Placement* placement = at == placed.end() ? nullptr : at->second;
        if (placement) objects[path]["rect"] = RectJson(placement->rect);
        for (const auto& c : o.components()) {
            if (auto* t = dynamic_cast<Text*>(c.get())) {
                texts[path] = t->text;
                if (placement) {
                    // The font size is multiplied by the placement's scale to match the rect,
                    // which is in window pixels.
                    objects[path]["textPixels"] =
                        pixel_font::FittedSize(t->text, placement->rect, t->fontSize * placement->scale);
                }
            }
            if (auto* f = dynamic_cast<InputField*>(c.get())) texts[path] = f->text();
            if (auto* i = dynamic_cast<Image*>(c.get())) {
                images[path] = {{"fill", i->fillAmount},
                                {"tint", {i->color.r, i->color.g, i->color.b, i->color.a}}};
            }
            if (auto* a = dynamic_cast<Animator*>(c.get())) {
                json bools = json::object();
                for (const auto& [name, value] : a->bools()) bools[name] = value;
                animators[path] = {{"triggers", a->TakeTriggers()},
                                   {"bools", bools},
                                   {"clip", a->currentClip()}};
            }
            const ComponentClass* cls = c->componentClass();
            // Components without class data have no fields to list, and platform classes are left
            // out to keep the section to the app's own.
            if (!cls || cls->platform) continue;
            json fields = json::object();
            // Indexing creates the field's entry, and the field's own writer then fills it from
            // the component.
            for (const FieldInfo& f : cls->fields) f.write(*c, fields[f.name]);
            components[path + "#" + cls->name] = std::move(fields);
        }
        for (const auto& child : o.children()) Visit(*child);
    }
};

json RectJson(const std::optional<ScreenRect>& r) {
    if (!r) return nullptr;
    return {r->min.x, r->min.y, r->size().x, r->size().y};
}

// The figures of the scene's main controller, if it has one.
json FiguresJson(Engine& engine, Scene& scene, const CameraPicker& picker) {
    // Rects come from the picker's front camera. One that cannot be projected is written as null,
    // but the figure keeps its entry.
    json figures = json::object();
    json showcase = nullptr;
    for (Component* c : scene.AllComponents()) {
        const auto* controller = dynamic_cast<const SceneMainManager*>(c);
        if (!controller) continue;
        const std::vector<CubeDude*>& slots = controller->catalogueFigures();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i] || !slots[i]->gameObject().activeInHierarchy()) continue;
            // The slot is the index in the catalogue, not a running count: with slots 0 and 2
            // shown, the entries say 0 and 2.
            figures[slots[i]->gameObject().Path()] = {
                {"slot", i}, {"rect", RectJson(picker.ScreenRectOf(scene, FigureCorners(*slots[i])))}};
        }
        const Character* shown = controller->characterShow;
        if (shown && shown->gameObject().activeInHierarchy()) {
            const auto corners = ShowcaseCorners(*shown, engine.services().resources);
            showcase = {{"path", shown->gameObject().Path()},
                        {"rect", RectJson(picker.ScreenRectOf(scene, corners))}};
        }
        // The first controller found supplies all the figures.
        break;
    }
    // Set even when nothing is shown, so a scene's figures hold this key in every case, with null
    // for no showcase.
    figures["showcase"] = std::move(showcase);
    return figures;
}

}  // namespace

json BuildDump(Engine& engine, const SettingsStore& settings, const DumpRecords& records,
               const DumpScreen& screen, const CameraPicker& picker) {
    Walker w;
    // Stores addresses of the list's elements, hence the loop by reference. If an object is listed
    // twice, emplace keeps the first placement.
    for (const UiSystem::Placement& p : screen.ui) w.placed.emplace(p.object, &p);
    Scene* scene = engine.scene();
    if (scene) {
        // The root itself gets no entry; the walk starts at its children.
        for (const auto& top : scene->root().children()) w.Visit(*top);
    }
    json settingsJson = json::object();
    for (const auto& [key, value] : settings.Entries()) {
        if (const int* i = std::get_if<int>(&value)) {
            settingsJson[key] = *i;
        } else {
            // A value that is not an int must be a string here, since std::get throws on any other
            // alternative.
            settingsJson[key] = std::get<std::string>(value);
        }
    }
    json soundsJson = json::array();
    for (const auto& s : records.sounds.items) soundsJson.push_back({{"clip", s.clip}, {"volume", s.volume}});
    json sharedJson = json::array();
    for (const auto& r : records.shared.items) {
        sharedJson.push_back({{"files", r.files}, {"subject", r.subject}, {"text", r.text}});
    }
    json banner = nullptr;
    if (screen.bannerSpace > 0) {
        // The strip spans the full width at the bottom: a 540x960 window with 100 pixels of banner
        // space gives the rect [0, 860, 540, 100]. It is reported while space is kept, whether or
        // not a banner is showing.
        const ScreenRect strip{{0.0f, screen.window.y - screen.bannerSpace}, screen.window};
        banner = {{"rect", RectJson(strip)}, {"shown", screen.bannerShown}};
    }
    // Without a scene the name is empty, and the object sections and the figures are empty
    // objects.
    return {{"scene", scene ? scene->name() : ""},
            {"time", engine.clock().time()},
            {"objects", std::move(w.objects)},
            {"texts", std::move(w.texts)},
            {"images", std::move(w.images)},
            {"banner", std::move(banner)},
            {"components", std::move(w.components)},
            {"animators", std::move(w.animators)},
            {"figures", scene ? FiguresJson(engine, *scene, picker) : json::object()},
            {"settings", std::move(settingsJson)},
            {"sounds", std::move(soundsJson)},
            {"soundsDropped", records.sounds.dropped},
            {"opened", records.opened.items},
            {"openedDropped", records.opened.dropped},
            {"shared", std::move(sharedJson)},
            {"sharedDropped", records.shared.dropped},
            {"permissionRequests", records.permissionRequests.items},
            {"permissionRequestsDropped", records.permissionRequests.dropped},
            {"ads", records.ads},
            {"log", records.log.items},
            {"logDropped", records.log.dropped}};
}

}  // namespace dl
