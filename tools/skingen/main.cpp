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

namespace fs = std::filesystem;

namespace {

int Fail(const fs::path& file, const std::string& reason) {
    std::fprintf(stderr, "skingen: %s: %s\n", file.string().c_str(), reason.c_str());
    return 2;
}

// Returns an empty string on success, else why the file could not be written.
std::string Save(const fs::path& file, const dl::PixelTexture& texture) {
    auto png = dl::EncodePng(texture);
    if (!png) return png.error().message;
    const dl::Status written = dl::WriteFileAtomic(file, png.value());
    if (!written) return written.error().message;
    return {};
}

std::vector<std::uint8_t> RawBytes(const dl::PixelTexture& texture) {
    std::vector<std::uint8_t> raw;
    raw.reserve(texture.pixels().size() * 4 + 1);
    raw.push_back(static_cast<std::uint8_t>(texture.height()));
    for (const dl::Color32& p : texture.pixels()) raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    return raw;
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
        if (ec) return Fail(dir, "cannot create folder: " + ec.message());
    }

    // The catalogue promises every skin is different; a recipe change that
    // broke that must fail the build rather than ship look-alikes.
    std::map<std::vector<std::uint8_t>, int> seen;
    for (int i = 0; i < skingen::kSkinCount; ++i) {
        const fs::path file = skins / (std::to_string(i) + ".png");
        const dl::PixelTexture skin = skingen::MakeSkin(i);
        const auto [it, fresh] = seen.emplace(RawBytes(skin), i);
        if (!fresh) return Fail(file, "same pixels as " + std::to_string(it->second) + ".png");
        if (std::string why = Save(file, skin); !why.empty()) return Fail(file, why);
    }
    const fs::path empty = templates / "EmptySkin.png";
    if (std::string why = Save(empty, skingen::EmptySkin()); !why.empty()) return Fail(empty, why);
    return 0;
}
