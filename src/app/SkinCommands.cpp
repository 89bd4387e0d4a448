/*
 * Carries out the skin subcommands of the command line: reading PNG skins, checking their size,
 * and writing a changed image or a whole pack, or printing facts about one skin. RunSkinCommand
 * checks the argument count, hands pack over to RunPack, and for the rest reads the input once
 * before it branches by verb. The writing verbs leave their image in one shared result, which is
 * saved at the end, so a failure on the way writes no output. Errors go to `err` as one line with
 * status 2.
 */
#include "app/SkinCommands.h"

#include <optional>
#include <ostream>

#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/ResourceStore.h"
#include "skin/CubeDude.h"
#include "skin/SkinLayout.h"
#include "skin/SkinPack.h"

namespace dl {
namespace {

constexpr int kBadInput = 2;
constexpr const char* kUsage =
    "usage: dressloft skin convert IN OUT | flatten IN OUT | face IN OUT | info IN | "
    "pack [--slim|--classic] OUT IN...";

struct Failure {
    std::string file;
    std::string reason;
};

Result<PixelTexture> ReadSkin(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return bytes.error();
    auto tex = DecodePng(bytes.value());
    // The decoder sees only bytes, so the path is added to its message here; a read error is
    // passed on as it is.
    if (!tex) return Error{path + ": " + tex.error().message};
    return tex;
}

std::string SizeOf(const PixelTexture& t) {
    return std::to_string(t.width()) + "x" + std::to_string(t.height());
}

// The layout of an image that a writing command takes: a 64x64 or a 64x32
// skin; anything else is an error naming `in`.
Result<skin::Layout> SkinLayout(const std::string& in, const PixelTexture& image) {
    const skin::Layout layout = skin::LayoutOf(image);
    if (layout == skin::Layout::Other) {
        return Error{in + ": a " + SizeOf(image) + " image is neither a 64x64 nor a 64x32 skin"};
    }
    return layout;
}

// `layout` is the skin's own, Current or Legacy.
Result<std::shared_ptr<const PixelTexture>> Convert(const PixelTexture& skin, skin::Layout layout,
                                                    ResourceStore& resources) {
    // A skin already in the current layout is copied unchanged. The template is loaded only for
    // the older layout, so a missing one does not matter here.
    if (layout == skin::Layout::Current) return std::make_shared<const PixelTexture>(skin);
    auto empty = resources.LoadTexture("Templates/EmptySkin");
    if (!empty) return Error{"the empty skin template is missing: " + empty.error().message};
    return std::shared_ptr<const PixelTexture>(skin::ConvertLegacySkin(skin, empty.value().get()));
}

// What the game lists a skin of the pack as: the file's name without its
// folder and extension, control characters made '_'.
std::string DisplayName(const std::string& in, std::size_t index) {
    // Only the last extension is cut off: "skins/red.v2.png" gives "red.v2".
    std::string name = std::filesystem::path(in).stem().string();
    for (char& c : name) {
        // Without the cast, the bytes of non-ASCII UTF-8 letters would be negative where char is
        // signed, fall below 0x20 and turn into '_'.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = '_';
    }
    // The index counts from 0, so an unnamed third skin becomes "Skin 3".
    return name.empty() ? "Skin " + std::to_string(index + 1) : name;
}

// `pack [--slim|--classic] OUT IN...`: a new pack (fresh uuids, version
// 1.0.1) named Dressloft, its skins keyed Skin1, Skin2, ... in the order
// given.
int RunPack(const std::vector<std::string>& args, std::ostream& err) {
    auto fail = [&err](const std::string& message) {
        err << message << "\n";
        return kBadInput;
    };
    // args[0] is the verb itself. After the optional flag, `next` points at OUT.
    std::size_t next = 1;
    std::optional<skin::ArmModel> forced;
    if (next < args.size() && (args[next] == "--slim" || args[next] == "--classic")) {
        forced = args[next] == "--slim" ? skin::ArmModel::Slim : skin::ArmModel::Classic;
        ++next;
    }
    // OUT and at least one IN must remain: "pack --slim OUT IN" has 4 words and `next` at 2, which
    // is just enough.
    if (args.size() < next + 2) return fail(kUsage);
    const std::string& outPath = args[next];
    const std::vector<std::string> inputs(args.begin() + static_cast<std::ptrdiff_t>(next) + 1, args.end());
    if (inputs.size() > std::size_t{skin::SKIN_PACK_CAPACITY}) {
        return fail(outPath + ": " + std::to_string(inputs.size()) + " skins, a pack holds at most " +
                    std::to_string(skin::SKIN_PACK_CAPACITY));
    }

    skin::SkinPackDesc pack{"Dressloft", skin::NewUuid(), skin::NewUuid(), 1, {}};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::string& in = inputs[i];
        auto image = ReadSkin(in);
        if (!image) return fail(image.error().message);
        auto layout = SkinLayout(in, image.value());
        if (!layout) return fail(layout.error().message);
        // A flag on the command line holds for all the skins of the pack; without one, the arm
        // model is worked out from each image.
        const skin::ArmModel model = forced.value_or(skin::ArmModelOf(image.value()));
        // A single 64x32 skin among the inputs makes the whole pack fail under --slim, as no skin
        // is left out silently.
        if (model == skin::ArmModel::Slim && layout.value() == skin::Layout::Legacy) {
            return fail(in + ": a 64x32 skin has no slim arms");
        }
        auto png = EncodePng(image.value());
        if (!png) return fail(in + ": " + png.error().message);
        pack.skins.push_back({"Skin" + std::to_string(i + 1), DisplayName(in, i), std::move(png.value()), model});
    }
    auto files = skin::BuildSkinPack(pack);
    if (!files) return fail(outPath + ": " + files.error().message);
    auto zip = skin::ZipSkinPack(files.value());
    if (!zip) return fail(outPath + ": " + zip.error().message);
    // Written only after every skin was read, checked and packed, so an error in a late input
    // leaves no pack behind.
    if (auto st = WriteFileAtomic(outPath, zip.value()); !st) return fail(st.error().message);
    return 0;
}

}  // namespace

int RunSkinCommand(const std::vector<std::string>& args, ResourceStore& resources,
                   std::ostream& out, std::ostream& err) {
    // With no arguments the verb is empty, matches nothing below and ends in the usage line.
    const std::string verb = args.empty() ? "" : args[0];
    if (verb == "pack") return RunPack(args, err);
    const bool writes = verb == "convert" || verb == "flatten" || verb == "face";
    // The counts include the verb: 3 words for IN and OUT, 2 for info, which writes no file.
    if (!(writes && args.size() == 3) && !(verb == "info" && args.size() == 2)) {
        err << kUsage << "\n";
        return kBadInput;
    }
    const std::string& in = args[1];
    auto fail = [&err](const std::string& message) {
        err << message << "\n";
        return kBadInput;
    };

    auto skin = ReadSkin(in);
    if (!skin) return fail(skin.error().message);

    if (verb == "info") {
        // Unlike the writing verbs, info accepts an image of any size. The second layer and the
        // arm model are examined only when the layout is known; otherwise "n/a" is printed.
        const skin::Layout layout = skin::LayoutOf(skin.value());
        out << "width: " << skin->width() << "\n"
            << "height: " << skin->height() << "\n"
            << "layout: " << skin::LayoutName(layout) << "\n"
            << "second layer: "
            << (layout == skin::Layout::Other
                    ? "n/a"
                    : (skin::UsesSecondLayer(skin.value()) ? "used" : "unused"))
            << "\n"
            << "model: "
            << (layout == skin::Layout::Other ? "n/a" : skin::ArmModelName(skin::ArmModelOf(skin.value())))
            << "\n";
        return 0;
    }

    const std::string& outPath = args[2];
    auto layout = SkinLayout(in, skin.value());
    if (!layout) return fail(layout.error().message);
    std::shared_ptr<const PixelTexture> result;
    if (verb == "convert") {
        auto converted = Convert(skin.value(), layout.value(), resources);
        if (!converted) return fail(converted.error().message);
        result = converted.value();
    } else if (verb == "flatten") {
        // A 64x32 skin passes the layout check above but is refused here; it can be run through
        // convert first.
        if (layout.value() != skin::Layout::Current) {
            return fail(in + ": flatten takes a 64x64 skin, this is " + SizeOf(skin.value()));
        }
        auto flat = CubeDude::FlattenSkin(skin.value());
        if (!flat) return fail(in + ": " + flat.error().message);
        result = flat.value();
    } else {
        // The rectangle follows from the image height, and the face picture takes its size from
        // it.
        const PixelRect rect = skin::HeadPictureRect(skin->height());
        auto face = skin->GetPixels(rect);
        if (!face) return fail(in + ": a " + SizeOf(skin.value()) + " image has no head front");
        // Made with the rectangle's own width and height, so the pixels just read from that
        // rectangle fill it exactly.
        auto picture = std::make_shared<PixelTexture>(rect.width, rect.height);
        (void)picture->SetPixels(face.value());
        result = picture;
    }
    if (auto st = WritePngFile(outPath, *result); !st) return fail(st.error().message);
    return 0;
}

}  // namespace dl
