#pragma once
// SkinExport: puts the skin on show (ShownSkin.h) into Minecraft (custom.png
// or the skin pack), the gallery or the share sheet, whether it came from
// the catalogue or from a file. Every export encodes a fresh copy of the
// skin's texture at its own size (64x64, or 64x32 for a legacy skin) as an
// 8-bit RGBA PNG. Files are named Skin<id>.png after a catalogue skin's
// plain 0-based id, <name>.png after a file's skin (FileNameOf).
//
// Outcomes reach the user through the alert; a failure that is the
// device's (a write, a skin that cannot be read) is also one log line
// naming the path and the reason. No export retries.
//
// The two Minecraft exports write into the game's folder, or, where a
// program cannot reach that folder (a browser), both hand the player the
// skin pack as a file through the gallery (there, the browser's download),
// for the game to open: config "minecraft_export", "folder" or "download",
// read once when the export is made.
//
// Needs: the resource store (the skin pack's catalogue skins), file system,
// platform bridge, gallery, share sheet, browser, config ("account_site",
// "skin_file_host", "minecraft_export"), settings (the skin pack's; the
// pack's copies of file skins live in the settings file's folder), log, the
// alert it shows and the success sound. All must outlive it. Main thread
// only.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
class ResourceStore;
class SettingsStore;
class ShareSheet;
namespace skin {
struct PackSkin;
struct SkinPackDesc;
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
    // The pack's settings: its entries joined by "," in the order they were
    // added ("41,7"), its two uuids and the last version written.
    static constexpr const char* KEY_PACK_IDS = "skin_pack_ids";
    // A file skin's entry in that list is its key; its name in the pack is
    // stored under this prefix and the key, its PNG in this folder beside
    // the settings file.
    static constexpr const char* KEY_PACK_NAME_PREFIX = "skin_pack_name_";
    static constexpr const char* PACK_COPIES_FOLDER = "skin_pack";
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

    // The values of config "minecraft_export".
    static constexpr const char* EXPORT_INTO_FOLDER = "folder";
    static constexpr const char* EXPORT_AS_DOWNLOAD = "download";

    // Any other value of "minecraft_export" is a log line and "folder".
    explicit SkinExport(Desc desc);

    // Minecraft PE: replaces custom.png in the folder FindMinecraftFolder
    // finds below the storage path ("Skin Saved." and the success sound).
    // No folder: "Can't find MCPE Folder."; nothing is written. A failed
    // encode or write: the failure alert "Can't Save skin!" with a short
    // reason (storage full, folder read-only, ...); the old custom.png
    // stays as it was. As a download: AddToSkinPack.
    void SaveToMinecraft(const ShownSkin& skin, const std::string& minecraftFolder);
    // Minecraft's skin packs: adds the skin to the pack SKIN_PACK_NAME and
    // writes the whole pack as the folder SKIN_PACKS_FOLDER/SKIN_PACK_NAME
    // beside the folder SaveToMinecraft writes into (skin::
    // WriteSkinPackFolder), and as "<SKIN_PACK_NAME>.mcpack" into the album
    // GALLERY_ALBUM. The pack holds its skins in the order they were added,
    // each named as the skin view labels it (ShownSkin::name), its arm model
    // told from its texels (skin::ArmModelOf); the uuids are made on the
    // first write and kept, and every write raises the version by one.
    // A catalogue skin is listed by its id and read from the resource store
    // on every write. A file's skin is listed by a key made from its PNG
    // ("File" and 16 hex digits), and the pack keeps its own copy of that PNG
    // (PACK_COPIES_FOLDER/<key>.png beside the settings file) and its name
    // (KEY_PACK_NAME_PREFIX + key), so later writes do not need the file.
    //  - Both stored: the list takes the skin, "Skin Saved." "Please Restart
    //    Minecraft." and the success sound (the gallery may answer later).
    //  - A skin already in the pack (the same id; for a file's skin, PNG
    //    bytes equal to a stored copy's): the success alert "Already in the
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
    // As a download, no folder is looked for or written: the .mcpack goes
    // to the gallery alone, and a skin already in the pack hands over the
    // pack as it stands once more (the player may have lost the file), its
    // version not raised: "Skin Saved." "Already in the pack." when the
    // gallery takes it, no sound.
    void AddToSkinPack(const ShownSkin& skin, const std::string& minecraftFolder);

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
    // shared. On success there is no alert: the sheet is the feedback; but
    // where the file was downloaded instead (no share sheet), the gallery's
    // success alert says where it went.
    void Share(const ShownSkin& skin);

    // "Skin<id>.png" for a catalogue skin, "<name>.png" for a file's.
    static std::string FileNameOf(const ShownSkin& skin);
    // A fresh point-filtered copy of the skin's texture at its own size,
    // never applied; for encoding. The caller owns it. A skin without a
    // texture is an error naming it.
    static Result<PixelTexture> CopySkinTexture(const ShownSkin& skin);

private:
    static Result<std::vector<std::uint8_t>> EncodeSkin(const ShownSkin& skin);
    // One entry of the pack's stored list: a catalogue skin's id, or the key
    // of a file's skin whose copy the pack keeps.
    struct PackEntry {
        std::optional<int> id;
        std::string fileKey;
        bool operator==(const PackEntry&) const = default;
    };
    // The pack's entries as stored. Empty entries are skipped; an entry that
    // is neither a decimal 32-bit integer of at least 0 nor a file skin's
    // key, a repeat, or one past skin::SKIN_PACK_CAPACITY is skipped with a
    // log line.
    std::vector<PackEntry> SkinPackEntries() const;
    // A stored entry as the pack holds it: key "Skin<id>" or the file key,
    // its PNG and arm model.
    Result<skin::PackSkin> PackSkinOf(const PackEntry& entry);
    // The shown skin as the pack holds it, and its entry.
    Result<std::pair<PackEntry, skin::PackSkin>> PackSkinOf(const ShownSkin& skin);
    // Where the pack keeps its copy of the file skin `key`.
    std::string PackCopyPath(const std::string& key) const;
    // The stored uuid under `key`; a new one, stored, when there is none or
    // it is not a UUID.
    std::string PackUuid(const char* key);
    // The pack's name and stored uuids (PackUuid), `version` and the skins
    // of `entries` but `skip`, read again (PackSkinOf); the entries of the
    // skins it holds are added to `packed`. A skin that cannot be read is
    // left out with a log line.
    skin::SkinPackDesc StoredPack(const std::vector<PackEntry>& entries, const PackEntry* skip, int version,
                                  std::vector<PackEntry>& packed);
    // A skin already in the pack, as a download: the stored pack as it
    // stands, its version not raised, into the gallery once more.
    void DownloadPackAgain(const std::vector<PackEntry>& stored);
    // Hands the pack to the gallery as "<SKIN_PACK_NAME>.mcpack" and shows
    // the failure alert when it refuses; `done` runs once it is taken.
    void SaveMcpack(std::span<const std::uint8_t> zip, std::function<void()> done);
    // The stored version, at least 0.
    int StoredPackVersion() const;
    // The version after the stored one, stored.
    int NextPackVersion();
    void SaveSettings();
    // Shows the failure alert for `error`, logged.
    void FailPack(const Error& error);

    Desc desc_;
    bool download_ = false;  // "minecraft_export" is EXPORT_AS_DOWNLOAD
};

}  // namespace dl
