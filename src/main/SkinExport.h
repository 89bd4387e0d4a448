#pragma once
// SkinExport: puts a catalogue skin into Minecraft (custom.png or the skin
// pack), the gallery or the share sheet. Every export takes the skin's id
// and encodes a fresh copy of the resource "Skins/<id>" at its own size
// (64x64, or 64x32 for a legacy skin) as an 8-bit RGBA PNG; file names and
// addresses use the plain 0-based id.
//
// Outcomes reach the user through the alert; a failure that is the
// device's (a write, a skin that cannot be read) is also one log line
// naming the path and the reason. No export retries.
//
// Needs: the resource store, file system, platform bridge, gallery, share
// sheet, browser, config ("account_site", "skin_file_host"), settings (the
// skin pack's), log, the alert it shows and the success sound. All must
// outlive it. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
class ResourceStore;
class SettingsStore;
class ShareSheet;
namespace skin {
struct PackSkin;
}

class SkinExport {
public:
    // Below the account site: its remote-skin page; below the skin file
    // host: the skin files.
    static constexpr const char* REMOTE_SKIN_PATH = "/en-us/profile/skin/remote?url=";
    static constexpr const char* SKIN_FILES_PATH = "/dressloft/skins/pvp/";
    static constexpr const char* GALLERY_ALBUM = "Dressloft";
    static constexpr const char* SHARE_SUBJECT = "Awesome Skin";
    static constexpr const char* SHARE_TEXT = "Checkout this skin!";
    // The player's skin pack: its name, and the folder beside the
    // Minecraft folder that the game reads skin packs from.
    static constexpr const char* SKIN_PACK_NAME = "Dressloft";
    static constexpr const char* SKIN_PACKS_FOLDER = "skin_packs";
    // The pack's settings: its skin ids joined by "," in the order they were
    // added ("41,7"), its two uuids and the last version written.
    static constexpr const char* KEY_PACK_IDS = "skin_pack_ids";
    static constexpr const char* KEY_PACK_UUID = "skin_pack_uuid";
    static constexpr const char* KEY_PACK_MODULE_UUID = "skin_pack_module_uuid";
    static constexpr const char* KEY_PACK_VERSION = "skin_pack_version";

    struct Desc {
        ResourceStore& resources;
        FileSystem& files;
        PlatformBridge& bridge;
        Gallery& gallery;
        ShareSheet& share;
        Browser& browser;
        const Config& config;
        SettingsStore& settings;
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
    void SaveToMinecraft(int skinId, const std::string& minecraftFolder);
    // Minecraft's skin packs: adds the skin to the pack SKIN_PACK_NAME and
    // writes the whole pack as the folder SKIN_PACKS_FOLDER/SKIN_PACK_NAME
    // beside the folder SaveToMinecraft writes into (skin::
    // WriteSkinPackFolder), and as "<SKIN_PACK_NAME>.mcpack" into the album
    // GALLERY_ALBUM. The pack holds its skins in the order they were added,
    // each named "HERO <id + 1>" as the skin view labels it, its arm model
    // told from its texels (skin::ArmModelOf); the uuids are made on the
    // first write and kept, and every write raises the version by one.
    //  - Both stored: the list takes the skin, "Skin Saved." "Please Restart
    //    Minecraft." and the success sound (the gallery may answer later).
    //  - A skin already in the pack: the success alert "Already in the
    //    pack.", no sound, nothing written.
    //  - A full pack (skin::SKIN_PACK_CAPACITY skins): "Can't Save skin!"
    //    "Pack is full."; no folder: as SaveToMinecraft.
    //  - A failed write: the failure alert with the reason (as
    //    SaveToMinecraft; "Write failed." for the gallery) and a log line
    //    (the gallery's own for the .mcpack);
    //    the old pack folder stays as it was when its own write fails, and
    //    the old .mcpack when the gallery's does. The list does not take the
    //    skin, so adding it again writes both anew.
    // The version is raised and saved before anything is written, so no two
    // different packs ever go out with the same version. A stored skin that
    // cannot be read any more is left out of the pack with a log line.
    void AddToSkinPack(int skinId, const std::string& minecraftFolder);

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
    // for the skin's file on the skin file host, joined unescaped. Either
    // host unconfigured: a log line and nothing opened.
    void OpenAccountPage(int skinId);

    // Stores Skin<id>.png in the album GALLERY_ALBUM; the outcome reaches
    // `done`, possibly before this returns. A skin that cannot be read is a
    // log line and an error for `done` at once.
    void SaveToGallery(int skinId, GalleryCallback done);
    // A gallery outcome as the user sees it: no error text or an empty one
    // is "Skin Saved." and the success sound; any other text "Cannot Save
    // Skin." (the text itself is never shown).
    void ShowGalleryResult(const std::optional<std::string>& error);

    // Writes Skin<id>.png into the cache folder (replacing it) and offers
    // it to the share sheet with SHARE_SUBJECT and SHARE_TEXT. A failure is
    // the alert "Can't Share skin!" with the reason; nothing is shared. On
    // success there is no alert: the sheet is the feedback.
    void Share(int skinId);

    // A fresh point-filtered copy of the skin's resource at its own size,
    // never applied; for encoding. The caller owns it.
    Result<PixelTexture> CopySkinTexture(int skinId);

private:
    Result<std::vector<std::uint8_t>> EncodeSkin(int skinId);
    // The pack's skin ids as stored. Empty entries are skipped; an entry
    // that is not a decimal 32-bit integer of at least 0, a repeat, or one
    // past skin::SKIN_PACK_CAPACITY is skipped with a log line.
    std::vector<int> SkinPackIds() const;
    // The skin as the pack holds it: key "Skin<id>", its PNG and arm model.
    Result<skin::PackSkin> PackSkinOf(int skinId);
    // The stored uuid under `key`; a new one, stored, when there is none or
    // it is not a UUID.
    std::string PackUuid(const char* key);
    // The version after the stored one, stored.
    int NextPackVersion();
    void SaveSettings();

    Desc desc_;
};

}  // namespace dl
