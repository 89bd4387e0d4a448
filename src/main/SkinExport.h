#pragma once
// SkinExport: puts the skin on show (ShownSkin.h) into Minecraft, the
// gallery or the share sheet, whether it came from the catalogue or from a
// file. Every export encodes a fresh copy of the skin's texture at its own
// size (64x64, or 64x32 for a legacy skin) as an 8-bit RGBA PNG. Files are
// named Skin<id>.png after a catalogue skin's plain 0-based id, <name>.png
// after a file's skin (FileNameOf).
//
// Outcomes reach the user through the alert; a failure that is the
// device's (a write, a skin that cannot be read) is also one log line
// naming the path and the reason. No export retries.
//
// Needs: the file system, platform bridge, gallery, share sheet, browser,
// config ("account_site", "skin_file_host"), log, the alert it shows and
// the success sound. All must outlive it. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "main/ShownSkin.h"
#include "platform/Gallery.h"
#include "platform/PixelTexture.h"
#include "platform/Result.h"

namespace dl {

class Browser;
class Config;
class FileSystem;
class Log;
class PanelAlert;
class PlatformBridge;
class ShareSheet;

class SkinExport {
public:
    // Below the account site: its remote-skin page; below the skin file
    // host: the skin files.
    static constexpr const char* REMOTE_SKIN_PATH = "/en-us/profile/skin/remote?url=";
    static constexpr const char* SKIN_FILES_PATH = "/dressloft/skins/pvp/";
    static constexpr const char* GALLERY_ALBUM = "Dressloft";
    static constexpr const char* SHARE_SUBJECT = "Awesome Skin";
    static constexpr const char* SHARE_TEXT = "Checkout this skin!";

    struct Desc {
        FileSystem& files;
        PlatformBridge& bridge;
        Gallery& gallery;
        ShareSheet& share;
        Browser& browser;
        const Config& config;
        Log& log;
        PanelAlert& alert;
        std::function<void()> playSuccess;
    };

    explicit SkinExport(Desc desc) : desc_(std::move(desc)) {}

    // Minecraft PE: replaces custom.png in the folder FindMinecraftFolder
    // finds below the storage path ("Skin Saved." and the success sound).
    // No folder: "Can't find MCPE Folder."; nothing is written. A failed
    // encode or write: the failure alert "Can't Save skin!" with a short
    // reason (storage full, folder read-only, ...); the old custom.png
    // stays as it was.
    void SaveToMinecraft(const ShownSkin& skin, const std::string& minecraftFolder);
    // The storage path from the platform bridge; none (and the bridge's
    // error as a log line) on any failure.
    std::optional<std::string> ExternalStoragePath();
    // The first existing `prefix + minecraftFolder` over the prefixes of
    // `path` from the root down, where `path` is split at every "/" keeping
    // empty parts: "/", then "/" + part0 + "/", and so on. Only folder
    // existence is tested; at most (parts + 1) tests.
    std::optional<std::string> FindMinecraftFolder(const std::string& path,
                                                   const std::string& minecraftFolder) const;

    // Minecraft for computers: opens the account site's remote-skin page
    // for catalogue skin `skinId`'s file on the skin file host, joined
    // unescaped. Either host unconfigured: a log line and nothing opened.
    void OpenAccountPage(int skinId);

    // Stores the skin as FileNameOf(skin) in the album GALLERY_ALBUM; the
    // outcome reaches `done`, possibly before this returns. A skin that
    // cannot be read is a log line and an error for `done` at once.
    void SaveToGallery(const ShownSkin& skin, GalleryCallback done);
    // A gallery outcome as the user sees it: no error text or an empty one
    // is "Skin Saved." and the success sound; any other text "Cannot Save
    // Skin." (the text itself is never shown).
    void ShowGalleryResult(const std::optional<std::string>& error);

    // Writes FileNameOf(skin) into the cache folder (replacing it) and
    // offers it to the share sheet with SHARE_SUBJECT and SHARE_TEXT. A
    // failure is the alert "Can't Share skin!" with the reason; nothing is
    // shared. On success there is no alert: the sheet is the feedback.
    void Share(const ShownSkin& skin);

    // "Skin<id>.png" for a catalogue skin, "<name>.png" for a file's.
    static std::string FileNameOf(const ShownSkin& skin);
    // A fresh point-filtered copy of the skin's texture at its own size,
    // never applied; for encoding. The caller owns it. A skin without a
    // texture is an error naming it.
    static Result<PixelTexture> CopySkinTexture(const ShownSkin& skin);

private:
    static Result<std::vector<std::uint8_t>> EncodeSkin(const ShownSkin& skin);

    Desc desc_;
};

}  // namespace dl
