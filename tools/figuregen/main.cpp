// figuregen OUTDIR: writes the showcase figure's prefab,
// OUTDIR/prefabs/ShowcaseFigure.json: the twelve boxes of its Body, each
// box's six face quads with the rectangle of the skin they show, made from
// the box table (skin/SkinBoxes.h, skin/FaceQuad.h), and the figure's own
// set-up around them (its Character, collider and swords). Runs on every
// clean build and must write the same bytes every time.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/AnimationClip.h"
#include "platform/Files.h"
#include "skin/FaceQuad.h"
#include "skin/SkinBoxes.h"

namespace fs = std::filesystem;

namespace {

using nlohmann::ordered_json;
using dl::skin::Part;
using dl::skin::SkinLayer;

// ---- The figure's set-up: scene data that the box table does not give ----

constexpr const char* kEmptySkinTemplate = "Templates/EmptySkin";  // written by skingen
constexpr const char* kLayerMaterials[2] = {"SkinFirstLayer", "SkinSecondLayer"};
// Taps hit this box, in scene units about the figure's feet.
const ordered_json kCollider = {
    {"class", "BoxCollider"}, {"center", {0, 1, 0}}, {"size", {1.1, 2.1, 0.7}}};
// The right hand holds the swords (materials Sword<n>), the first one shown;
// the holder is placed in the right arm's space, figure pixels about its
// centre. A sword's sprite (tools/swordgen) runs on its diagonal from the
// pommel at the bottom left to the point at the top right. A quarter turn
// about the vertical shows its flat to the figure's sides, point ahead;
// 15 degrees down in its own plane, the blade points forward and 30 degrees
// up. So placed, the grip lies across the fist (the arm's lowest 4 pixels),
// the pommel at the fist's back and the guard and blade out of its front,
// with nothing below the arm.
constexpr int kSwordCount = 5;
const ordered_json kSwordNode = {{"name", "SwordNode"},
                                 {"position", {0, -1.5, -4}},
                                 {"euler", {0, 90, -15}},
                                 {"scale", {0.75, 0.75, 0.75}}};

// The boxes of one layer in the order of Body::parts, with the names of
// their objects and of the Body fields that point at them. The second
// layer's add "2".
struct PartNames {
    Part part;
    const char* object;
    const char* field;
};
constexpr PartNames kParts[] = {
    {Part::Head, "Head", "head"},          {Part::Body, "Torso", "body"},
    {Part::LeftArm, "LeftArm", "leftArm"}, {Part::RightArm, "RightArm", "rightArm"},
    {Part::LeftLeg, "LeftLeg", "leftLeg"}, {Part::RightLeg, "RightLeg", "rightLeg"},
};
// By skin::FACES (FACE_TURNS) order: the face objects and BodyPart fields.
constexpr const char* kFaceObjects[6] = {"Front", "Back", "Left", "Right", "Top", "Bottom"};
constexpr const char* kFaceFields[6] = {"front", "back", "left", "right", "top", "bottom"};

// ---- Building ----

// Whole numbers as integers, so they print without a fraction.
ordered_json Number(float v) {
    if (v == std::floor(v)) return static_cast<int>(v);
    return v;
}

ordered_json Vec(glm::vec3 v) { return {Number(v.x), Number(v.y), Number(v.z)}; }

std::string ObjectName(const PartNames& p, SkinLayer layer) {
    return std::string(p.object) + (layer == SkinLayer::Second ? "2" : "");
}

// Face `f` of a box: its quad, showing its rectangle of the skin.
ordered_json FaceObject(int f, const dl::skin::SkinBox& box, SkinLayer layer) {
    const dl::skin::Face face = dl::skin::FACES[f];
    const dl::skin::FaceQuad quad = dl::skin::FaceQuadOf(box, layer, face);
    const dl::PixelRect rect = dl::skin::FaceRect(box, layer, face);
    return {
        {"name", kFaceObjects[f]},
        {"position", Vec(quad.position)},
        {"euler", Vec(quad.euler)},
        {"scale", Vec(quad.scale)},
        {"components",
         ordered_json::array({{{"class", "MeshRenderer"},
                               {"mesh", quad.mesh},
                               {"material", kLayerMaterials[static_cast<int>(layer)]}},
                              {{"class", "Surface"},
                               {"x", rect.x},
                               {"y", rect.y},
                               {"width", rect.width},
                               {"height", rect.height}}})},
    };
}

// The prefab's boxes are the classic figure's; the Body narrows the arms
// for a slim skin.
ordered_json Box(const PartNames& p, SkinLayer layer) {
    const dl::skin::SkinBox& box = dl::skin::BoxOf(p.part, dl::skin::ArmModel::Classic);
    const std::string name = ObjectName(p, layer);

    ordered_json part = {{"class", "BodyPart"}};
    ordered_json faces = ordered_json::array();
    for (int f = 0; f < 6; ++f) {
        part[kFaceFields[f]] = "Body/" + name + "/" + kFaceObjects[f];
        faces.push_back(FaceObject(f, box, layer));
    }
    if (p.part == Part::RightArm && layer == SkinLayer::First) {
        ordered_json node = kSwordNode;
        for (int n = 0; n < kSwordCount; ++n) {
            const std::string sword = "Sword" + std::to_string(n);
            const ordered_json renderer = {
                {"class", "MeshRenderer"}, {"mesh", "Voxel:Swords/" + sword}, {"material", sword}};
            node["children"].push_back({{"name", sword},
                                        {"active", n == 0},
                                        {"components", ordered_json::array({renderer})}});
        }
        faces.push_back(node);
    }
    return {{"name", name},
            {"position", Vec(dl::skin::BoxCentre(box))},
            {"components", ordered_json::array({part})},
            {"children", faces}};
}

ordered_json ShowcaseFigure() {
    ordered_json body = {{"class", "Body"}, {"emptySkinTemplate", kEmptySkinTemplate}};
    ordered_json boxes = ordered_json::array();
    for (SkinLayer layer : {SkinLayer::First, SkinLayer::Second}) {
        for (const PartNames& p : kParts) {
            body[std::string(p.field) + (layer == SkinLayer::Second ? "2" : "")] =
                "Body/" + ObjectName(p, layer);
            boxes.push_back(Box(p, layer));
        }
    }
    const ordered_json character = {
        {"class", "Character"}, {"body", "Body"}, {"defaultRotation", 0}};
    return {{"name", "ShowcaseFigure"},
            {"components", ordered_json::array({character, kCollider})},
            {"children", ordered_json::array({{{"name", "Body"},
                                               {"scale", Vec(glm::vec3(dl::FIGURE_PIXEL))},
                                               {"components", ordered_json::array({body})},
                                               {"children", boxes}}})}};
}

// ---- Printing ----

// A value goes on one line when it holds no object with children and fits
// in kWidth columns; otherwise its members go one to a line.
constexpr std::size_t kWidth = 100;

bool HasChildren(const ordered_json& v) {
    if (v.is_object() && v.contains("children")) return true;
    if (v.is_structured()) {
        for (const ordered_json& item : v) {
            if (HasChildren(item)) return true;
        }
    }
    return false;
}

std::string OneLine(const ordered_json& v) {
    if (!v.is_structured()) return v.dump();
    std::string out = v.is_object() ? "{" : "[";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (v.is_object()) out += ordered_json(it.key()).dump() + ": ";
        out += OneLine(it.value());
    }
    return out + (v.is_object() ? "}" : "]");
}

void Print(const ordered_json& v, std::size_t indent, std::size_t lead, std::string& out) {
    const std::string line = OneLine(v);
    if (!v.is_structured() || (!HasChildren(v) && indent + lead + line.size() <= kWidth) ||
        v.empty()) {
        out += line;
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += v.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        std::size_t keyWidth = 0;
        if (v.is_object()) {
            const std::string key = ordered_json(it.key()).dump() + ": ";
            out += key;
            keyWidth = key.size();
        }
        Print(it.value(), indent + 2, keyWidth, out);
    }
    out += "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "figuregen: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: figuregen OUTDIR\n");
        return 2;
    }
    const fs::path dir = fs::path(argv[1]) / "prefabs";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return Fail(dir.string() + ": cannot create folder: " + ec.message());

    const ordered_json prefab = ShowcaseFigure();
    std::string text;
    Print(prefab, 0, 0, text);
    text += "\n";
    // The printer's output must read back as the prefab it printed.
    if (ordered_json::parse(text, nullptr, false) != prefab) {
        return Fail("the prefab does not read back as written");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (auto st = dl::WriteFileAtomic(dir / "ShowcaseFigure.json", {bytes, text.size()}); !st) {
        return Fail(st.error().message);
    }
    return 0;
}
