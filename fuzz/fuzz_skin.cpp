// fuzz_skin: feeds arbitrary bytes through the skin pipeline the way a
// downloaded or hand-edited skin file would travel:
//
//   bytes -> DecodePng (at most 4096x4096, the decoder's and the commands'
//            limit)
//         -> skin::LayoutOf / UsesSecondLayer / ConvertLegacySkin
//         -> CubeDude::FlattenSkin (catalogue figure)
//         -> Body::LoadSkin on a small showcase body (legacy conversion
//            included)
//         -> EncodePng and back
//   bytes as a file -> `dressloft skin convert|flatten|face|info` through
//            RunSkinCommand, writing into a scratch folder
//
// Besides "no crash, no leak, no undefined behaviour", every step checks
// what its header promises and aborts when a promise is broken, so the
// fuzzer also finds wrong results.
//
// The body is built in code rather than from the prefab, and the empty skin
// template is written by the harness, so the binary needs no assets folder:
// twelve boxes with the 72 face rectangles of the skin layout, each face on
// its own object with a MeshRenderer, wired like the ShowcaseFigure prefab
// wires them.
//
//   fuzz_skin -max_total_time=60 -max_len=65536 fuzz/corpus/skin

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/SkinCommands.h"
#include "platform/Files.h"
#include "platform/Material.h"
#include "platform/PixelTexture.h"
#include "platform/Png.h"
#include "platform/SceneObject.h"
#include "skin/Body.h"
#include "skin/BodyPart.h"
#include "skin/CubeDude.h"
#include "skin/SkinBoxes.h"
#include "skin/SkinLayout.h"
#include "skin/Surface.h"

#include "FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

// What the decoder, and so the skin commands, take.
constexpr dl::PngLimits kLimits{};

void Expect(bool ok, const char* what) {
    if (!ok) fuzzkit::Broken("fuzz_skin", what);
}

// One box in PNG terms: its texture corner (u, v) counted from the top-left
// of a 64-row skin and its size. The faces are laid out the usual way:
// top and bottom above the band of right, front, left and back.
struct Box {
    const char* name;
    int u, v, w, h, d;
};

constexpr std::array<Box, 12> kBoxes{{
    {"Head", 0, 0, 8, 8, 8},
    {"Torso", 16, 16, 8, 12, 4},
    {"LeftArm", 32, 48, 4, 12, 4},
    {"RightArm", 40, 16, 4, 12, 4},
    {"LeftLeg", 16, 48, 4, 12, 4},
    {"RightLeg", 0, 16, 4, 12, 4},
    {"Head2", 32, 0, 8, 8, 8},
    {"Torso2", 16, 32, 8, 12, 4},
    {"LeftArm2", 48, 48, 4, 12, 4},
    {"RightArm2", 40, 32, 4, 12, 4},
    {"LeftLeg2", 0, 48, 4, 12, 4},
    {"RightLeg2", 0, 32, 4, 12, 4},
}};

// A face rectangle in PixelTexture coordinates (row 0 at the bottom).
dl::PixelRect FaceRect(int u, int vTop, int w, int h) {
    return {u, dl::skin::SKIN_SIZE - vTop - h, w, h};
}

// Front, back, left, right, top, bottom, as BodyPart orders them.
std::array<dl::PixelRect, 6> FaceRects(const Box& b) {
    return {{
        FaceRect(b.u + b.d, b.v + b.d, b.w, b.h),              // front
        FaceRect(b.u + 2 * b.d + b.w, b.v + b.d, b.w, b.h),    // back
        FaceRect(b.u + b.d + b.w, b.v + b.d, b.d, b.h),        // left
        FaceRect(b.u, b.v + b.d, b.d, b.h),                    // right
        FaceRect(b.u + b.d, b.v, b.w, b.d),                    // top
        FaceRect(b.u + b.d + b.w, b.v, b.w, b.d),              // bottom
    }};
}

// A 64x64 template with something in every pixel, so a conversion that
// forgets to start from it shows up.
std::shared_ptr<const dl::PixelTexture> MakeTemplate() {
    auto t = std::make_shared<dl::PixelTexture>(dl::skin::SKIN_SIZE, dl::skin::SKIN_SIZE);
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            t->SetPixel(x, y,
                        {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 7,
                         static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 255)});
        }
    }
    return t;
}

// Everything a scene and the skin commands need, built once and kept for
// the whole run.
struct Harness {
    // The commands' assets: the empty skin template alone.
    fuzzkit::ScratchDir assets{"dressloft-fuzz-skin-assets"};
    // The commands' files: IN and OUT, emptied after every run.
    fuzzkit::ScratchDir work{"dressloft-fuzz-skin-work"};
    std::shared_ptr<fuzzkit::CountingLogSink> sink = std::make_shared<fuzzkit::CountingLogSink>();
    dl::Log log{sink};
    // Never read or written: the body is given its skins directly and the
    // settings are never saved.
    dl::SettingsStore settings{dl::SettingsFile(work / "none"), log};
    fuzzkit::NullServices services{log, settings, work / "none", work / "none"};
    std::shared_ptr<const dl::PixelTexture> emptyTemplate = MakeTemplate();
    dl::ResourceStore commandAssets{assets.path()};
    dl::Scene scene{"Fuzz", services.services};
    dl::Body* body = nullptr;

    Harness() {
        fs::create_directories(assets / "Templates");
        auto png = dl::EncodePng(*emptyTemplate);
        Expect(png.ok() && dl::WriteFileAtomic(assets / "Templates" / "EmptySkin.png", png.value()).ok(),
               "the harness writes its empty skin template");
        dl::SceneObject& figure = scene.root().CreateChild("Body");
        body = &figure.AddComponent<dl::Body>();
        body->emptySkinTemplate = emptyTemplate;
        std::array<dl::BodyPart**, 12> slots{
            &body->head,  &body->body,  &body->leftArm,  &body->rightArm,  &body->leftLeg,
            &body->rightLeg, &body->head2, &body->body2, &body->leftArm2, &body->rightArm2,
            &body->leftLeg2, &body->rightLeg2};
        static constexpr const char* kFaceNames[6] = {"Front", "Back", "Left",
                                                      "Right", "Top", "Bottom"};
        for (std::size_t i = 0; i < kBoxes.size(); ++i) {
            dl::SceneObject& boxObject = figure.CreateChild(kBoxes[i].name);
            auto& part = boxObject.AddComponent<dl::BodyPart>();
            *slots[i] = &part;
            std::array<dl::Surface**, 6> faces{&part.front, &part.back, &part.left,
                                               &part.right, &part.top,  &part.bottom};
            const auto rects = FaceRects(kBoxes[i]);
            for (std::size_t f = 0; f < 6; ++f) {
                dl::SceneObject& faceObject = boxObject.CreateChild(kFaceNames[f]);
                faceObject.AddComponent<dl::MeshRenderer>().mesh = "Quad";
                auto& surface = faceObject.AddComponent<dl::Surface>();
                surface.x = rects[f].x;
                surface.y = rects[f].y;
                surface.width = rects[f].width;
                surface.height = rects[f].height;
                *faces[f] = &surface;
            }
        }
        scene.FinishLoading();

        Expect(body->parts.size() == 12, "the body lists twelve boxes once created");
        for (dl::BodyPart* part : body->parts) {
            Expect(part && part->surfaces.size() == 6, "each box lists six faces");
            for (dl::Surface* s : part->surfaces) {
                Expect(s && s->faceTexture && s->faceRenderer, "each face is set up");
                Expect(s->faceRenderer->material().mainTexture == s->faceTexture,
                       "the face texture is the renderer's main texture");
            }
        }
    }
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

bool IsClear(const dl::PixelTexture& t) {
    for (const dl::Color32& c : t.pixels()) {
        if (!(c == dl::Color32{})) return false;
    }
    return true;
}

// Whether `face` is an exact copy of block (x, y) of `skin`.
bool ShowsBlock(const dl::PixelTexture& face, const dl::PixelTexture& skin, int x, int y) {
    for (int fy = 0; fy < face.height(); ++fy) {
        for (int fx = 0; fx < face.width(); ++fx) {
            if (!(face.GetPixel(fx, fy) == skin.GetPixel(x + fx, y + fy))) return false;
        }
    }
    return true;
}

bool Inside(const dl::PixelTexture& t, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && x + w <= t.width() && y + h <= t.height();
}

void CheckConversion(const dl::PixelTexture& legacy, const dl::PixelTexture* tmpl,
                     const dl::PixelTexture& out) {
    using dl::skin::SKIN_SIZE;
    Expect(out.width() == SKIN_SIZE && out.height() == SKIN_SIZE, "a conversion is 64x64");
    Expect(out.filterMode() == dl::FilterMode::Point, "a conversion is point filtered");
    // Checked on the block the legacy image fills whole: the upper half.
    if (Inside(legacy, 0, 0, SKIN_SIZE, dl::skin::LEGACY_HEIGHT)) {
        for (int y = 0; y < dl::skin::LEGACY_HEIGHT; ++y) {
            for (int x = 0; x < SKIN_SIZE; ++x) {
                Expect(out.GetPixel(x, y + dl::skin::LEGACY_HEIGHT) == legacy.GetPixel(x, y),
                       "the legacy image is the upper half of its conversion");
            }
        }
    } else {
        // Nothing fits: the result is the template, or clear without one.
        for (int y = dl::skin::LEGACY_HEIGHT; y < SKIN_SIZE; ++y) {
            for (int x = 0; x < SKIN_SIZE; ++x) {
                const dl::Color32 want = tmpl ? tmpl->GetPixel(x, y) : dl::Color32{};
                Expect(out.GetPixel(x, y) == want, "an uncovered block keeps the template");
            }
        }
    }
}

void CheckBody(const Harness& h, const std::shared_ptr<const dl::PixelTexture>& given) {
    const dl::Body& body = *h.body;
    Expect(body.skinTexture != nullptr, "the body holds the skin it shows");
    if (given->height() == dl::skin::SKIN_SIZE) {
        Expect(body.skinTexture == given, "a skin 64 rows high is shown as given");
    } else {
        Expect(body.skinTexture->width() == dl::skin::SKIN_SIZE &&
                   body.skinTexture->height() == dl::skin::SKIN_SIZE,
               "any other height is converted to 64x64");
    }
    Expect(body.armModel() == dl::skin::ArmModelOf(*given), "the arms are the given skin's");
    const dl::PixelTexture& skin = *body.skinTexture;
    for (const dl::BodyPart* part : body.parts) {
        for (const dl::Surface* s : part->surfaces) {
            const dl::PixelTexture& face = *s->faceTexture;
            Expect(face.width() == s->width && face.height() == s->height,
                   "a face keeps its size");
            if (Inside(skin, s->x, s->y, s->width, s->height)) {
                Expect(ShowsBlock(face, skin, s->x, s->y), "a face copies its rectangle");
            } else {
                Expect(IsClear(face), "a face the skin does not cover is cleared");
            }
        }
    }
}

void CheckFlatten(const dl::PixelTexture& skin) {
    auto flat = dl::CubeDude::FlattenSkin(skin);
    const auto layout = dl::skin::LayoutOf(skin);
    Expect(flat.ok() == (layout != dl::skin::Layout::Other),
           "FlattenSkin takes exactly the 64x64 and 64x32 layouts");
    if (!flat) return;
    const dl::PixelTexture& out = *flat.value();
    Expect(out.width() == 64 && out.height() == 64, "a flattened skin is 64x64");
    Expect(!out.mipmaps() && out.filterMode() == dl::FilterMode::Point,
           "a flattened skin is point filtered without mipmaps");
    Expect(out.version() > 0, "a flattened skin is applied");

    // The reference: the skin in the 64x64 layout, second layer pasted over
    // the first wherever its alpha is not 0.
    std::shared_ptr<dl::PixelTexture> converted;
    const dl::PixelTexture* full = &skin;
    if (layout == dl::skin::Layout::Legacy) {
        converted = dl::skin::ConvertLegacySkin(skin, nullptr);
        full = converted.get();
    }
    auto inFirstLayer = [](int x, int y) {
        for (const dl::skin::SkinBox& box : dl::skin::SKIN_BOXES) {
            const dl::PixelRect b = dl::skin::NetRect(box, dl::skin::SkinLayer::First);
            if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return true;
        }
        return false;
    };
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (!inFirstLayer(x, y)) {
                Expect(out.GetPixel(x, y) == full->GetPixel(x, y),
                       "outside the first layer a flattened skin is a plain copy");
            }
        }
    }
    for (const dl::skin::SkinBox& box : dl::skin::SKIN_BOXES) {
        const dl::PixelRect first = dl::skin::NetRect(box, dl::skin::SkinLayer::First);
        const dl::PixelRect second = dl::skin::NetRect(box, dl::skin::SkinLayer::Second);
        for (int y = 0; y < first.height; ++y) {
            for (int x = 0; x < first.width; ++x) {
                const dl::Color32 base = full->GetPixel(first.x + x, first.y + y);
                const dl::Color32 over = full->GetPixel(second.x + x, second.y + y);
                const dl::Color32 want = over.a != 0 ? over : base;
                Expect(out.GetPixel(first.x + x, first.y + y) == want,
                       "each first-layer pixel is its second layer where that is not clear");
            }
        }
    }
}

void CheckRoundTrip(const dl::PixelTexture& tex) {
    auto png = dl::EncodePng(tex);
    Expect(png.ok(), "a decoded image encodes");
    auto again = dl::DecodePng(png.value(), kLimits);
    Expect(again.ok(), "an encoded image decodes");
    Expect(again.value().width() == tex.width() && again.value().height() == tex.height() &&
               again.value().pixels() == tex.pixels(),
           "encode then decode gives the same pixels");
}

// ---- The skin commands on files ----

struct CommandRun {
    int status = -1;
    std::string out, err;
};

CommandRun RunCommand(Harness& h, const std::vector<std::string>& words) {
    std::ostringstream out, err;
    CommandRun r;
    r.status = dl::RunSkinCommand(words, h.commandAssets, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The file names in the work folder, sorted.
std::vector<std::string> WorkFiles(const Harness& h) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(h.work.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What a writing command must write for `skin` (nothing when it must refuse
// it), worked out with the library calls the other checks cover.
std::optional<dl::PixelTexture> Expected(const std::string& verb, const dl::PixelTexture& skin,
                                         const dl::PixelTexture& emptyTemplate) {
    const auto layout = dl::skin::LayoutOf(skin);
    if (layout == dl::skin::Layout::Other) return std::nullopt;
    if (verb == "convert") {
        if (layout == dl::skin::Layout::Current) return skin;
        return *dl::skin::ConvertLegacySkin(skin, &emptyTemplate);
    }
    if (verb == "flatten") {
        if (layout != dl::skin::Layout::Current) return std::nullopt;
        return *dl::CubeDude::FlattenSkin(skin).value();
    }
    const dl::PixelRect rect = dl::skin::HeadPictureRect(skin.height());
    dl::PixelTexture face(rect.width, rect.height);
    Expect(face.SetPixels(skin.GetPixels(rect).value()).ok(), "the head front fits its picture");
    return face;
}

void CheckCommands(Harness& h, std::span<const std::uint8_t> bytes, const dl::PixelTexture* skin) {
    const std::string in = (h.work / "in.png").string();
    const std::string out = (h.work / "out.png").string();
    {
        std::ofstream file(in, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        Expect(static_cast<bool>(file), "the work folder takes the input file");
    }
    const std::vector<std::string> inputOnly{"in.png"};

    for (const std::string verb : {"convert", "flatten", "face"}) {
        const CommandRun r = RunCommand(h, {verb, in, out});
        Expect(r.out.empty(), "a writing command prints nothing on stdout");
        const auto want = skin ? Expected(verb, *skin, *h.emptyTemplate) : std::nullopt;
        if (!want) {
            Expect(r.status == 2, "a refused input exits with status 2");
            Expect(!r.err.empty() && r.err.back() == '\n' &&
                       std::count(r.err.begin(), r.err.end(), '\n') == 1 && r.err.find(in) != std::string::npos,
                   "a refused input prints one line naming the file");
            Expect(WorkFiles(h) == inputOnly, "a refused input leaves no file behind");
            continue;
        }
        Expect(r.status == 0 && r.err.empty(), "a skin the command takes succeeds quietly");
        Expect(WorkFiles(h) == std::vector<std::string>{"in.png", "out.png"}, "a command writes OUT alone");
        auto written = dl::ReadFileBytes(out);
        Expect(written.ok() && written->size() > 25 && written.value()[24] == 8 && written.value()[25] == 6,
               "OUT is an 8-bit RGBA PNG");
        auto image = dl::DecodePng(written.value());
        Expect(image.ok() && image->width() == want->width() && image->height() == want->height() &&
                   image->pixels() == want->pixels(),
               "OUT holds the command's result");
        std::error_code ec;
        fs::remove(out, ec);
    }

    const CommandRun info = RunCommand(h, {"info", in});
    Expect(WorkFiles(h) == inputOnly, "info writes nothing");
    if (!skin) {
        Expect(info.status == 2 && info.out.empty() && std::count(info.err.begin(), info.err.end(), '\n') == 1,
               "info of something not an image fails with one line");
        return;
    }
    const auto layout = dl::skin::LayoutOf(*skin);
    const bool other = layout == dl::skin::Layout::Other;
    const char* second = other ? "n/a" : dl::skin::UsesSecondLayer(*skin) ? "used" : "unused";
    const char* model = other ? "n/a" : dl::skin::ArmModelName(dl::skin::ArmModelOf(*skin));
    const std::string want = "width: " + std::to_string(skin->width()) + "\nheight: " +
                             std::to_string(skin->height()) + "\nlayout: " + dl::skin::LayoutName(layout) +
                             "\nsecond layer: " + second + "\nmodel: " + model + "\n";
    Expect(info.status == 0 && info.err.empty() && info.out == want, "info of an image reports it");
}

// CRC-32 of PNG chunks (the zlib polynomial), table built on first use.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Rewrites the CRC of every whole chunk after the signature. The decoder
// refuses a chunk whose CRC is wrong, so without this nearly every mutation
// of a header field or of the image data stops at the first CRC check.
void FixChunkCrcs(std::uint8_t* data, std::size_t size) {
    std::size_t off = 8;
    while (off + 12 <= size) {
        const std::uint8_t* c = data + off;
        const std::size_t len = (std::size_t{c[0]} << 24) | (std::size_t{c[1]} << 16) |
                                (std::size_t{c[2]} << 8) | std::size_t{c[3]};
        if (len > size - off - 12) return;
        const std::uint32_t crc = Crc32(data + off + 4, len + 4);
        std::uint8_t* out = data + off + 8 + len;
        out[0] = static_cast<std::uint8_t>(crc >> 24);
        out[1] = static_cast<std::uint8_t>(crc >> 16);
        out[2] = static_cast<std::uint8_t>(crc >> 8);
        out[3] = static_cast<std::uint8_t>(crc);
        off += 12 + len;
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                        std::size_t maxSize);

// The usual mutations, then, three times in four, valid chunk CRCs; the
// fourth keeps the decoder's CRC checks themselves under test.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 4 != 0) FixChunkCrcs(data, size);
    return size;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheHarness();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = TheHarness();
    const std::span<const std::uint8_t> bytes(data, size);
    auto decoded = dl::DecodePng(bytes, kLimits);
    CheckCommands(h, bytes, decoded.ok() ? &decoded.value() : nullptr);
    h.work.Clear();
    if (!decoded) {
        Expect(!decoded.error().message.empty(), "an error says what went wrong");
        return 0;
    }
    auto skin = std::make_shared<const dl::PixelTexture>(std::move(decoded.value()));
    Expect(skin->width() > 0 && skin->height() > 0 && skin->width() <= kLimits.maxWidth &&
               skin->height() <= kLimits.maxHeight,
           "a decoded image is inside the limits");
    Expect(skin->pixels().size() == static_cast<std::size_t>(skin->width()) * skin->height(),
           "a decoded image has one colour per pixel");

    const auto layout = dl::skin::LayoutOf(*skin);
    (void)dl::skin::LayoutName(layout);
    const bool second = dl::skin::UsesSecondLayer(*skin);
    Expect(layout != dl::skin::Layout::Other || !second,
           "a skin of neither layout has no second layer");
    const dl::PixelRect head = dl::skin::HeadPictureRect(skin->height());
    (void)skin->GetPixels(head);

    CheckConversion(*skin, nullptr, *dl::skin::ConvertLegacySkin(*skin, nullptr));
    CheckConversion(*skin, h.emptyTemplate.get(), *h.body->ConvertLegacySkin(*skin));
    CheckFlatten(*skin);

    const long linesBefore = h.sink->lines;
    h.body->LoadSkin(skin);
    Expect((h.sink->lines > linesBefore) == (layout == dl::skin::Layout::Other),
           "exactly the skins of neither layout are logged");
    CheckBody(h, skin);
    // Let go of the input's texture so the next run starts from the same
    // state and nothing is carried over.
    h.body->skinTexture.reset();

    CheckRoundTrip(*skin);
    return 0;
}
