// skingen OUTDIR: writes the built-in skin catalogue, OUTDIR/Skins/<n>.png,
// and OUTDIR/Templates/EmptySkin.png. Runs on every clean build, so it has
// to be quick and must produce the same bytes every time.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "Catalogue.h"
#include "platform/Files.h"
#include "platform/Png.h"
#include "platform/Result.h"
#include "skin/SkinLayout.h"

namespace fs = std::filesystem;

namespace {

// `message` names the file and the reason, on one line.
int Fail(const std::string& message) {
    std::fprintf(stderr, "skingen: %s\n", message.c_str());
    return 2;
}

// The pixels as one comparable key; the height keeps a 64x32 skin from
// matching the top half of a 64x64 one.
std::vector<std::uint8_t> PixelKey(const dl::PixelTexture& texture) {
    std::vector<std::uint8_t> key;
    key.reserve(texture.pixels().size() * 4 + 1);
    key.push_back(static_cast<std::uint8_t>(texture.height()));
    for (const dl::Color32& p : texture.pixels()) key.insert(key.end(), {p.r, p.g, p.b, p.a});
    return key;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen OUTDIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path skins = out / "Skins";
    const fs::path templates = out / "Templates";
    for (const fs::path& dir : {skins, templates}) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return Fail(dir.string() + ": cannot create folder: " + ec.message());
    }

    // The catalogue promises every skin is different; a recipe change that
    // broke that must fail the build rather than ship look-alikes.
    std::map<std::vector<std::uint8_t>, int> seen;
    for (int i = 0; i < skingen::kSkinCount; ++i) {
        const fs::path file = skins / (std::to_string(i) + ".png");
        const dl::PixelTexture skin = skingen::MakeSkin(i);
        const auto [it, fresh] = seen.emplace(PixelKey(skin), i);
        if (!fresh)
            return Fail(file.string() + ": same pixels as " + std::to_string(it->second) + ".png");
        // The figures take a skin's arms from its pixels alone.
        const dl::skin::ArmModel arms = skingen::ArmModelOf(i);
        if (dl::skin::ArmModelOf(skin) != arms) {
            return Fail(file.string() + ": painted " + dl::skin::ArmModelName(arms) + " but reads as " +
                        dl::skin::ArmModelName(dl::skin::ArmModelOf(skin)));
        }
        if (const dl::Status saved = dl::WritePngFile(file, skin, dl::WriteSync::Unsynced); !saved) {
            return Fail(saved.error().message);
        }
    }
    const fs::path empty = templates / "EmptySkin.png";
    if (const dl::Status saved = dl::WritePngFile(empty, skingen::EmptySkin(), dl::WriteSync::Unsynced); !saved)
        return Fail(saved.error().message);
    return 0;
}
