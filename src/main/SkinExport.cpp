#include "main/SkinExport.h"

#include "platform/Browser.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PlatformBridge.h"
#include "platform/Png.h"
#include "platform/ShareSheet.h"
#include "ui/PanelAlert.h"

namespace dl {

namespace {

// The detail line of a failed export's alert: what the user can do
// something about.
std::string FailureLine(const Error& error) {
    switch (error.cause) {
        case ErrorCause::NoSpace: return "Storage is full.";
        case ErrorCause::ReadOnly: return "Folder is read-only.";
        case ErrorCause::IsFolder: return "A folder has its name.";
        case ErrorCause::NoFolder: return "Folder is missing.";
        case ErrorCause::NoFile:  // a read's; writes never have it
        case ErrorCause::Other: break;
    }
    return "Write failed.";
}

}  // namespace

void SkinExport::SaveToMinecraft(const ShownSkin& skin, const std::string& minecraftFolder) {
    const std::optional<std::string> storage = ExternalStoragePath();
    const std::optional<std::string> folder = storage ? FindMinecraftFolder(*storage, minecraftFolder) : std::nullopt;
    if (!folder) {
        desc_.alert.Show(false, "Can't Save skin!", "Can't find MCPE Folder.");
        return;
    }
    const std::string path = *folder + "/custom.png";
    auto png = EncodeSkin(skin);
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

void SkinExport::SaveToGallery(const ShownSkin& skin, GalleryCallback done) {
    auto png = EncodeSkin(skin);
    if (!png) {
        desc_.log.Write("gallery save: " + png.error().message);
        done(png.error().message);
        return;
    }
    desc_.gallery.SaveImage(png.value(), GALLERY_ALBUM, FileNameOf(skin), std::move(done));
}

void SkinExport::ShowGalleryResult(const std::optional<std::string>& error) {
    if (!error || error->empty()) {
        desc_.alert.Show(true, "Skin Saved.", "Please Open Gallery.");
        desc_.playSuccess();
    } else {
        desc_.alert.Show(false, "Cannot Save Skin.", "Try Again Later.");
    }
}

void SkinExport::Share(const ShownSkin& skin) {
    const std::string path = FileSystem::Combine(desc_.files.TemporaryCachePath(), FileNameOf(skin));
    auto png = EncodeSkin(skin);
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

std::string SkinExport::FileNameOf(const ShownSkin& skin) {
    if (skin.catalogueId) return "Skin" + std::to_string(*skin.catalogueId) + ".png";
    return skin.name + ".png";
}

Result<PixelTexture> SkinExport::CopySkinTexture(const ShownSkin& skin) {
    if (!skin.texture) return Error{"skin " + skin.name + " could not be loaded"};
    PixelTexture copy(skin.texture->width(), skin.texture->height(), false);
    copy.SetFilterMode(FilterMode::Point);
    if (auto st = copy.SetPixels(skin.texture->pixels()); !st) return st.error();
    return copy;
}

Result<std::vector<std::uint8_t>> SkinExport::EncodeSkin(const ShownSkin& skin) {
    auto texture = CopySkinTexture(skin);
    if (!texture) return texture.error();
    return EncodePng(texture.value());
}

}  // namespace dl
