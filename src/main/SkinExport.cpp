#include "main/SkinExport.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <string_view>

#include "platform/Browser.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PlatformBridge.h"
#include "platform/Png.h"
#include "platform/ResourceStore.h"
#include "platform/SettingsStore.h"
#include "platform/ShareSheet.h"
#include "skin/SkinPack.h"
#include "ui/PanelAlert.h"

namespace dl {

namespace {

std::string SkinFileName(int id) { return "Skin" + std::to_string(id) + ".png"; }

// The detail line of a failed export's alert: what the user can do
// something about.
std::string FailureLine(const Error& error) {
    switch (error.cause) {
        case ErrorCause::NoSpace: return "Storage is full.";
        case ErrorCause::ReadOnly: return "Folder is read-only.";
        case ErrorCause::IsFolder: return "A folder has its name.";
        case ErrorCause::NoFolder: return "Folder is missing.";
        case ErrorCause::Other: break;
    }
    return "Write failed.";
}

}  // namespace

void SkinExport::SaveToMinecraft(int skinId, const std::string& minecraftFolder) {
    const std::optional<std::string> storage = ExternalStoragePath();
    const std::optional<std::string> folder = storage ? FindMinecraftFolder(*storage, minecraftFolder) : std::nullopt;
    if (!folder) {
        desc_.alert.Show(false, "Can't Save skin!", "Can't find MCPE Folder.");
        return;
    }
    const std::string path = *folder + "/custom.png";
    auto png = EncodeSkin(skinId);
    if (!png) {
        desc_.log.Write("Minecraft save: " + path + ": " + png.error().message);
        desc_.alert.Show(false, "Can't Save skin!", "Skin can't be read.");
        return;
    }
    if (auto written = desc_.files.WriteAllBytes(path, png.value()); !written) {
        desc_.log.Write("Minecraft save: " + written.error().message);
        desc_.alert.Show(false, "Can't Save skin!", FailureLine(written.error()));
        return;
    }
    desc_.alert.Show(true, "Skin Saved.", "Please Restart Minecraft.");
    desc_.playSuccess();
}

void SkinExport::AddToSkinPack(int skinId, const std::string& minecraftFolder) {
    const std::optional<std::string> storage = ExternalStoragePath();
    const std::optional<std::string> folder = storage ? FindMinecraftFolder(*storage, minecraftFolder) : std::nullopt;
    if (!folder) {
        desc_.alert.Show(false, "Can't Save skin!", "Can't find MCPE Folder.");
        return;
    }
    const std::vector<int> stored = SkinPackIds();
    if (std::find(stored.begin(), stored.end(), skinId) != stored.end()) {
        desc_.alert.Show(true, "Skin Saved.", "Already in the pack.");
        return;
    }
    if (stored.size() >= std::size_t{skin::SKIN_PACK_CAPACITY}) {
        desc_.alert.Show(false, "Can't Save skin!", "Pack is full.");
        return;
    }
    auto added = PackSkinOf(skinId);
    if (!added) {
        desc_.log.Write("skin pack: " + added.error().message);
        desc_.alert.Show(false, "Can't Save skin!", "Skin can't be read.");
        return;
    }

    skin::SkinPackDesc pack{SKIN_PACK_NAME, PackUuid(KEY_PACK_UUID), PackUuid(KEY_PACK_MODULE_UUID),
                            NextPackVersion(), {}};
    SaveSettings();
    std::vector<int> ids;
    for (const int id : stored) {
        auto entry = PackSkinOf(id);
        if (!entry) {
            desc_.log.Write("skin pack: leaving out skin " + std::to_string(id) + ": " + entry.error().message);
            continue;
        }
        pack.skins.push_back(std::move(entry.value()));
        ids.push_back(id);
    }
    pack.skins.push_back(std::move(added.value()));
    ids.push_back(skinId);

    auto fail = [this](const Error& error) {
        desc_.log.Write("skin pack: " + error.message);
        desc_.alert.Show(false, "Can't Save skin!", FailureLine(error));
    };
    auto files = skin::BuildSkinPack(pack);
    if (!files) return fail(files.error());
    auto zip = skin::ZipSkinPack(files.value());
    if (!zip) return fail(zip.error());
    const std::filesystem::path packFolder =
        std::filesystem::path(*folder).parent_path() / SKIN_PACKS_FOLDER / SKIN_PACK_NAME;
    if (auto written = skin::WriteSkinPackFolder(packFolder, files.value()); !written) return fail(written.error());
    desc_.gallery.SaveFile(zip.value(), GALLERY_ALBUM, std::string(SKIN_PACK_NAME) + ".mcpack",
                           [this, ids](const std::optional<std::string>& error) {
                               if (error && !error->empty()) {
                                   desc_.alert.Show(false, "Can't Save skin!", FailureLine(Error{*error}));
                                   return;
                               }
                               std::string joined;
                               for (const int id : ids) joined += (joined.empty() ? "" : ",") + std::to_string(id);
                               desc_.settings.SetString(KEY_PACK_IDS, joined);
                               SaveSettings();
                               desc_.alert.Show(true, "Skin Saved.", "Please Restart Minecraft.");
                               desc_.playSuccess();
                           });
}

std::vector<int> SkinExport::SkinPackIds() const {
    const std::string stored = desc_.settings.GetString(KEY_PACK_IDS, "");
    std::vector<int> ids;
    std::string_view rest = stored;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        if (!part.empty()) {
            int id = 0;
            const char* end = part.data() + part.size();
            const auto [ptr, ec] = std::from_chars(part.data(), end, id);
            const char* skipped = nullptr;
            if (ec != std::errc() || ptr != end || id < 0) {
                skipped = "not a skin id";
            } else if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
                skipped = "listed twice";
            } else if (ids.size() >= std::size_t{skin::SKIN_PACK_CAPACITY}) {
                skipped = "the pack is full";
            }
            if (skipped) {
                desc_.log.Write("skin pack: skipping stored skin \"" + std::string(part) + "\", " + skipped);
            } else {
                ids.push_back(id);
            }
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

Result<skin::PackSkin> SkinExport::PackSkinOf(int skinId) {
    auto texture = CopySkinTexture(skinId);
    if (!texture) return texture.error();
    auto png = EncodePng(texture.value());
    if (!png) return png.error();
    return skin::PackSkin{"Skin" + std::to_string(skinId), "HERO " + std::to_string(std::int64_t{skinId} + 1),
                          std::move(png.value()), skin::ArmModelOf(texture.value())};
}

std::string SkinExport::PackUuid(const char* key) {
    const std::string stored = desc_.settings.GetString(key, "");
    if (skin::IsUuid(stored)) return stored;
    if (desc_.settings.HasKey(key)) desc_.log.Write(std::string("skin pack: replacing the stored ") + key);
    const std::string made = skin::NewUuid();
    desc_.settings.SetString(key, made);
    return made;
}

int SkinExport::NextPackVersion() {
    const int stored = std::max(desc_.settings.GetInt(KEY_PACK_VERSION, 0), 0);
    const int next = stored == INT_MAX ? INT_MAX : stored + 1;
    desc_.settings.SetInt(KEY_PACK_VERSION, next);
    return next;
}

void SkinExport::SaveSettings() {
    if (auto saved = desc_.settings.Save(); !saved) desc_.log.Write("skin pack: " + saved.error().message);
}

std::optional<std::string> SkinExport::ExternalStoragePath() {
    auto directory = desc_.bridge.CallStatic("android.os.Environment", "getExternalStorageDirectory");
    if (!directory) {
        desc_.log.Write(directory.error().message);
        return std::nullopt;
    }
    auto path = directory.value()->CallString("getAbsolutePath");
    if (!path) {
        desc_.log.Write(path.error().message);
        return std::nullopt;
    }
    return path.value();
}

std::optional<std::string> SkinExport::FindMinecraftFolder(const std::string& path,
                                                           const std::string& minecraftFolder) const {
    std::string prefix = "/";
    if (desc_.files.DirectoryExists(prefix + minecraftFolder)) return prefix + minecraftFolder;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        prefix += part + "/";
        if (desc_.files.DirectoryExists(prefix + minecraftFolder)) return prefix + minecraftFolder;
        if (slash == std::string::npos) return std::nullopt;
        start = slash + 1;
    }
}

void SkinExport::OpenAccountPage(int skinId) {
    const std::string site = desc_.config.GetString("account_site");
    const std::string files = desc_.config.GetString("skin_file_host");
    if (site.empty() || files.empty()) {
        desc_.log.Write("account site or skin file host not configured; nothing opened");
        return;
    }
    desc_.browser.Open(site + REMOTE_SKIN_PATH + files + SKIN_FILES_PATH + std::to_string(skinId) + ".png");
}

void SkinExport::SaveToGallery(int skinId, GalleryCallback done) {
    auto png = EncodeSkin(skinId);
    if (!png) {
        desc_.log.Write("gallery save: " + png.error().message);
        done(png.error().message);
        return;
    }
    desc_.gallery.SaveImage(png.value(), GALLERY_ALBUM, SkinFileName(skinId), std::move(done));
}

void SkinExport::ShowGalleryResult(const std::optional<std::string>& error) {
    if (!error || error->empty()) {
        desc_.alert.Show(true, "Skin Saved.", "Please Open Gallery.");
        desc_.playSuccess();
    } else {
        desc_.alert.Show(false, "Cannot Save Skin.", "Try Again Later.");
    }
}

void SkinExport::Share(int skinId) {
    const std::string path = FileSystem::Combine(desc_.files.TemporaryCachePath(), SkinFileName(skinId));
    auto png = EncodeSkin(skinId);
    if (!png) {
        desc_.log.Write("share: " + path + ": " + png.error().message);
        desc_.alert.Show(false, "Can't Share skin!", "Skin can't be read.");
        return;
    }
    if (auto written = desc_.files.WriteAllBytes(path, png.value()); !written) {
        desc_.log.Write("share: " + written.error().message);
        desc_.alert.Show(false, "Can't Share skin!", FailureLine(written.error()));
        return;
    }
    desc_.share.Share({{path}, SHARE_SUBJECT, SHARE_TEXT});
}

Result<PixelTexture> SkinExport::CopySkinTexture(int skinId) {
    auto loaded = desc_.resources.LoadTexture("Skins/" + std::to_string(skinId));
    if (!loaded) return loaded.error();
    const PixelTexture& skin = *loaded.value();
    PixelTexture copy(skin.width(), skin.height(), false);
    copy.SetFilterMode(FilterMode::Point);
    if (auto st = copy.SetPixels(skin.pixels()); !st) return st.error();
    return copy;
}

Result<std::vector<std::uint8_t>> SkinExport::EncodeSkin(int skinId) {
    auto texture = CopySkinTexture(skinId);
    if (!texture) return texture.error();
    return EncodePng(texture.value());
}

}  // namespace dl
