// The save panel of SceneMainManager: each handler closes its panel, clicks
// and hands the skin on show to SkinExport.

#include <string>

#include "main/PermissionManager.h"
#include "main/SceneMainManager.h"
#include "main/SkinExport.h"
#include "platform/SceneObject.h"

namespace dl {

// Returns true only when the caller may go on with its export. The panel closes and the click
// sounds in both cases. Without a permissionManager there is nothing to ask, and the answer is
// true.
bool SceneMainManager::CloseSavePanelForMinecraft() {
    panelSave->SetActive(false);
    PlayClickSound();
    if (permissionManager && !permissionManager->HasWritePermission()) {
        permissionManager->AskAgain();
        // The request for permission ends this press: both callers return without exporting.
        return false;
    }
    return true;
}

void SceneMainManager::ButtonSaveMCPEPressed() {
    // wired_ has to be tested first, because CloseSavePanelForMinecraft uses panelSave without a
    // check of its own.
    if (!wired_ || !CloseSavePanelForMinecraft()) return;
    SaveSkinToMinecraft();
}

void SceneMainManager::ButtonAddToMinecraftPressed() {
    if (!wired_ || !CloseSavePanelForMinecraft()) return;
    exports_->AddToSkinPack(shownSkin_, minecraftFolder);
}

void SceneMainManager::ButtonSaveMCPCPressed() {
    if (!wired_) return;
    panelMore->SetActive(false);
    PlayClickSound();
    exports_->OpenAccountPage(currentSkinId);
}

void SceneMainManager::ButtonSaveGalleryPressed() {
    if (!wired_) return;
    // The result arrives through OnGallerySaved. If the skin cannot be encoded, SkinExport calls
    // back at once, so the alert is then shown before the panel below is closed.
    exports_->SaveToGallery(shownSkin_, [this](const std::optional<std::string>& error) { OnGallerySaved(error); });
    panelSave->SetActive(false);
    PlayClickSound();
}

void SceneMainManager::OnGallerySaved(const std::optional<std::string>& error) {
    // Tested again because this runs as a callback, possibly long after the press that passed the
    // same test.
    if (!wired_) return;
    exports_->ShowGalleryResult(error);
}

void SceneMainManager::ButtonSaveSharePressed() {
    if (!wired_) return;
    panelSave->SetActive(false);
    PlayClickSound();
    exports_->Share(shownSkin_);
}

void SceneMainManager::ButtonClosePanelSavePressed() {
    if (!wired_) return;
    panelSave->SetActive(false);
    PlayClickSound();
}

void SceneMainManager::SaveSkinToMinecraft() {
    if (!wired_) return;
    exports_->SaveToMinecraft(shownSkin_, minecraftFolder);
}

std::optional<std::string> SceneMainManager::GetExternalStoragePath() {
    if (!wired_) return std::nullopt;
    return exports_->ExternalStoragePath();
}

std::optional<std::string> SceneMainManager::FindMinecraftFolder(const std::string& path) {
    if (!wired_) return std::nullopt;
    return exports_->FindMinecraftFolder(path, minecraftFolder);
}

Result<PixelTexture> SceneMainManager::CopyCurrentSkinTexture() {
    // An unwired manager answers with an Error, so a caller can tell it from a texture. Otherwise
    // the caller gets a new texture and the shared one in shownSkin_ stays as it is.
    if (!wired_) return Error{"SceneMainManager is not wired"};
    return SkinExport::CopySkinTexture(shownSkin_);
}

}  // namespace dl
