// The save panel of SceneMainManager: the skin on show into Minecraft, the
// gallery or the share sheet.

#include <string>
#include <vector>

#include "main/PermissionManager.h"
#include "main/SceneMainManager.h"
#include "platform/Browser.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Gallery.h"
#include "platform/Log.h"
#include "platform/PlatformBridge.h"
#include "platform/Png.h"
#include "platform/ResourceStore.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/ShareSheet.h"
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

void SceneMainManager::ButtonSaveMCPEPressed() {
    if (!wired_) return;
    panelSave->SetActive(false);
    PlayClickSound();
    if (permissionManager && !permissionManager->HasWritePermission()) {
        permissionManager->AskAgain();
        return;
    }
    SaveSkinToMinecraft();
}

void SceneMainManager::ButtonSaveMCPCPressed() {
    if (!wired_) return;
    panelMore->SetActive(false);
    PlayClickSound();
    const std::string site = services().config.GetString("account_site");
    const std::string files = services().config.GetString("skin_file_host");
    if (site.empty() || files.empty()) {
        services().log.Write("account site or skin file host not configured; nothing opened");
        return;
    }
    services().browser.Open(site + REMOTE_SKIN_PATH + files + SKIN_FILES_PATH +
                            std::to_string(currentSkinId) + ".png");
}

void SceneMainManager::ButtonSaveGalleryPressed() {
    if (!wired_) return;
    if (auto png = EncodeCurrentSkin(); !png) {
        services().log.Write("gallery save: " + png.error().message);
        OnGallerySaved(png.error().message);
    } else {
        services().gallery.SaveImage(png.value(), GALLERY_ALBUM, SkinFileName(currentSkinId),
                                     [this](const std::optional<std::string>& error) { OnGallerySaved(error); });
    }
    panelSave->SetActive(false);
    PlayClickSound();
}

void SceneMainManager::OnGallerySaved(const std::optional<std::string>& error) {
    if (!wired_) return;
    if (!error || error->empty()) {
        panelAlert->Show(true, "Skin Saved.", "Please Open Gallery.");
        PlaySuccessSound();
    } else {
        panelAlert->Show(false, "Cannot Save Skin.", "Try Again Later.");
    }
}

void SceneMainManager::ButtonSaveSharePressed() {
    if (!wired_) return;
    panelSave->SetActive(false);
    PlayClickSound();
    FileSystem& files = services().files;
    const std::string path = FileSystem::Combine(files.TemporaryCachePath(), SkinFileName(currentSkinId));
    auto png = EncodeCurrentSkin();
    if (!png) {
        services().log.Write("share: " + path + ": " + png.error().message);
        panelAlert->Show(false, "Can't Share skin!", "Skin can't be read.");
        return;
    }
    if (auto written = files.WriteAllBytes(path, png.value()); !written) {
        services().log.Write("share: " + written.error().message);
        panelAlert->Show(false, "Can't Share skin!", FailureLine(written.error()));
        return;
    }
    services().share.Share({{path}, SHARE_SUBJECT, SHARE_TEXT});
}

void SceneMainManager::ButtonClosePanelSavePressed() {
    if (!wired_) return;
    panelSave->SetActive(false);
    PlayClickSound();
}

void SceneMainManager::SaveSkinToMinecraft() {
    if (!wired_) return;
    const std::optional<std::string> storage = GetExternalStoragePath();
    const std::optional<std::string> folder = storage ? FindMinecraftFolder(*storage) : std::nullopt;
    if (!folder) {
        panelAlert->Show(false, "Can't Save skin!", "Can't find MCPE Folder.");
        return;
    }
    const std::string path = *folder + "/custom.png";
    auto png = EncodeCurrentSkin();
    if (!png) {
        services().log.Write("Minecraft save: " + path + ": " + png.error().message);
        panelAlert->Show(false, "Can't Save skin!", "Skin can't be read.");
        return;
    }
    if (auto written = services().files.WriteAllBytes(path, png.value()); !written) {
        services().log.Write("Minecraft save: " + written.error().message);
        panelAlert->Show(false, "Can't Save skin!", FailureLine(written.error()));
        return;
    }
    panelAlert->Show(true, "Skin Saved.", "Please Restart Minecraft.");
    PlaySuccessSound();
}

std::optional<std::string> SceneMainManager::GetExternalStoragePath() {
    auto directory = services().bridge.CallStatic("android.os.Environment", "getExternalStorageDirectory");
    if (!directory) {
        services().log.Write(directory.error().message);
        return std::nullopt;
    }
    auto path = directory.value()->CallString("getAbsolutePath");
    if (!path) {
        services().log.Write(path.error().message);
        return std::nullopt;
    }
    return path.value();
}

std::optional<std::string> SceneMainManager::FindMinecraftFolder(const std::string& path) {
    const FileSystem& files = services().files;
    std::string prefix = "/";
    if (files.DirectoryExists(prefix + minecraftFolder)) return prefix + minecraftFolder;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        prefix += part + "/";
        if (files.DirectoryExists(prefix + minecraftFolder)) return prefix + minecraftFolder;
        if (slash == std::string::npos) return std::nullopt;
        start = slash + 1;
    }
}

Result<std::vector<std::uint8_t>> SceneMainManager::EncodeCurrentSkin() {
    auto texture = CopyCurrentSkinTexture();
    if (!texture) return texture.error();
    return EncodePng(texture.value());
}

Result<PixelTexture> SceneMainManager::CopyCurrentSkinTexture() {
    auto loaded = services().resources.LoadTexture("Skins/" + std::to_string(currentSkinId));
    if (!loaded) return loaded.error();
    const PixelTexture& skin = *loaded.value();
    PixelTexture copy(skin.width(), skin.height(), false);
    copy.SetFilterMode(FilterMode::Point);
    if (auto st = copy.SetPixels(skin.pixels()); !st) return st.error();
    return copy;
}

}  // namespace dl
