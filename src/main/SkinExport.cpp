/*
 * Turns the skin on show into a PNG and delivers it to the Minecraft folder, a skin pack, the
 * gallery or the share sheet, reporting the outcome by alert. These exports work from a fresh copy
 * of the skin's texture. The pack is not edited in place: it is rebuilt from a list of entries in
 * the settings, each a catalogue id or the key of a PNG copy kept beside the settings file. A
 * changed list is stored only once the .mcpack has been saved. The mode chosen in the constructor
 * decides whether the game's folders are written at all or the pack is only saved as a file.
 */
#include "main/SkinExport.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <span>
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
#include "skin/SkinLayout.h"
#include "skin/SkinPack.h"
#include "ui/PanelAlert.h"

namespace dl {

namespace {

// The detail line of a failed export's alert: what the user can do
// something about.
std::string FailureLine(const Error& error) {
    // Causes the user can act on get their own line; the rest fall through to the general one.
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

// A file skin's key in the pack: "File" and the 64-bit FNV-1a hash of its
// PNG in 16 hex digits, so equal skins get equal keys and the player's file
// name never reaches a path or the pack's JSON.
constexpr std::string_view FILE_KEY_PREFIX = "File";
// 64 bits at 4 bits to a hex digit.
constexpr std::size_t FILE_KEY_DIGITS = 16;

// Each byte is mixed in by xor and then multiplication. The unsigned product wraps modulo 2^64,
// which the algorithm relies on.
std::string FileSkinKey(std::span<const std::uint8_t> png) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : png) hash = (hash ^ byte) * 1099511628211ull;
    std::string key(FILE_KEY_PREFIX);
    // Takes the highest four bits first, at shifts 60, 56 and so on down to 0. Leading zeros are
    // kept, so the key always has the same length, which IsFileSkinKey depends on.
    for (int shift = 60; shift >= 0; shift -= 4) key += "0123456789abcdef"[(hash >> shift) & 0xf];
    return key;
}

// Accepts just what FileSkinKey writes: 4 + 16 = 20 characters, with lowercase digits. The text
// comes from the settings and later becomes part of a path, so slashes and dots must not get
// through.
bool IsFileSkinKey(std::string_view text) {
    if (!text.starts_with(FILE_KEY_PREFIX) || text.size() != FILE_KEY_PREFIX.size() + FILE_KEY_DIGITS) return false;
    return std::all_of(text.begin() + FILE_KEY_PREFIX.size(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A name as the game may list it: control characters become spaces.
std::string DisplayName(std::string name) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter are negative there and
    // would count as below 0x20.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, ' ');
    return name;
}

}  // namespace

// Settles the mode once for the object's lifetime. A value that is neither mode is logged and
// treated as the folder mode.
SkinExport::SkinExport(Desc desc) : desc_(std::move(desc)) {
    const std::string mode = desc_.config.GetString("minecraft_export");
    download_ = mode == EXPORT_AS_DOWNLOAD;
    if (!download_ && mode != EXPORT_INTO_FOLDER) {
        desc_.log.Write("config minecraft_export: \"" + mode + "\" is neither \"" + EXPORT_INTO_FOLDER +
                        "\" nor \"" + EXPORT_AS_DOWNLOAD + "\"; the exports write into the Minecraft folder");
    }
}

// Finds the game's folder, encodes the skin and writes it, with an alert at whichever step fails.
// In download mode no folder is written, so the skin goes into the pack instead.
void SkinExport::SaveToMinecraft(const ShownSkin& skin, const std::string& minecraftFolder) {
    if (download_) return AddToSkinPack(skin, minecraftFolder);
    const std::optional<std::string> storage = ExternalStoragePath();
    const std::optional<std::string> folder = storage ? FindMinecraftFolder(*storage, minecraftFolder) : std::nullopt;
    if (!folder) {
        desc_.alert.Show(false, "Can't Save skin!", "Can't find MCPE Folder.");
        return;
    }
    const std::string path = *folder + "/custom.png";
    // Encoding comes before the write, so a skin that cannot be read leaves an existing custom.png
    // alone.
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

// Adds one skin and issues the whole pack anew. The steps run from checks that change nothing,
// through the version and the PNG copy, to the pack's files; the list of entries is stored last,
// in the callback of a successful save.
void SkinExport::AddToSkinPack(const ShownSkin& shown, const std::string& minecraftFolder) {
    std::optional<std::filesystem::path> packFolder;
    // The folder is looked up first, so a missing one ends the export before any setting or file
    // has changed.
    if (!download_) {
        const std::optional<std::string> storage = ExternalStoragePath();
        const std::optional<std::string> folder =
            storage ? FindMinecraftFolder(*storage, minecraftFolder) : std::nullopt;
        if (!folder) {
            desc_.alert.Show(false, "Can't Save skin!", "Can't find MCPE Folder.");
            return;
        }
        // The packs lie beside the found folder, not in it: "/a/b/c" leads to "/a/b" followed by
        // the two names.
        packFolder = std::filesystem::path(*folder).parent_path() / SKIN_PACKS_FOLDER / SKIN_PACK_NAME;
    }
    const std::vector<PackEntry> stored = SkinPackEntries();
    auto added = PackSkinOf(shown);
    if (!added) {
        desc_.log.Write("skin pack: " + added.error().message);
        desc_.alert.Show(false, "Can't Save skin!", "Skin can't be read.");
        return;
    }
    PackEntry& addedEntry = added.value().first;
    skin::PackSkin& addedSkin = added.value().second;
    // Catalogue skins match by id. File skins match by the bytes of the stored copy, not by key
    // alone: a copy that is missing or altered is no duplicate, and the skin can then be added
    // again to restore it.
    const bool duplicate = std::any_of(stored.begin(), stored.end(), [&](const PackEntry& entry) {
        if (entry.id) return entry.id == addedEntry.id;
        if (addedEntry.id) return false;
        auto copy = desc_.files.ReadAllBytes(PackCopyPath(entry.fileKey));
        return copy && copy.value() == addedSkin.png;
    });
    if (duplicate) {
        // In download mode the player is given the pack file again; in folder mode the message is
        // enough.
        if (download_) return DownloadPackAgain(stored);
        desc_.alert.Show(true, "Skin Saved.", "Already in the pack.");
        return;
    }
    // Tested after the duplicates, so a skin already in a full pack still gets the "Already in the
    // pack." answer.
    if (stored.size() >= std::size_t{skin::SKIN_PACK_CAPACITY}) {
        desc_.alert.Show(false, "Can't Save skin!", "Pack is full.");
        return;
    }

    std::vector<PackEntry> entries;
    // A file skin's entry whose copy no longer holds its PNG gives way to
    // the skin being added under the same key.
    skin::SkinPackDesc pack = StoredPack(stored, &addedEntry, NextPackVersion(), entries);
    // Stores the raised version and any new uuid before the pack goes out. A failure further down
    // then leaves a version number unused instead of giving it to two different packs, as long as
    // the count is below INT_MAX.
    SaveSettings();
    entries.push_back(addedEntry);

    // Only a file skin needs a copy, since a catalogue skin can be loaded again by its id. The
    // copy is written before the list names it, so a stored key has its PNG behind it.
    if (!addedEntry.id) {
        const std::filesystem::path copy = PackCopyPath(addedEntry.fileKey);
        std::error_code ec;  // a folder that cannot be made shows up as the write's error
        std::filesystem::create_directories(copy.parent_path(), ec);
        if (auto written = desc_.files.WriteAllBytes(copy.string(), addedSkin.png); !written) {
            return FailPack(written.error());
        }
    }
    // Read before the next line moves addedSkin away.
    const std::string addedName = addedSkin.displayName;
    pack.skins.push_back(std::move(addedSkin));
    auto files = skin::BuildSkinPack(pack);
    if (!files) return FailPack(files.error());
    auto zip = skin::ZipSkinPack(files.value());
    if (!zip) return FailPack(zip.error());
    // The folder is written only after both the build and the zip have succeeded, so a failure in
    // either leaves the pack in the game's folder untouched.
    if (packFolder) {
        if (auto written = skin::WriteSkinPackFolder(*packFolder, files.value()); !written) {
            return FailPack(written.error());
        }
    }
    // The entries and the name are captured by value, as the callback may run after this method
    // has returned. It also uses this, so the SkinExport must outlive the save.
    SaveMcpack(zip.value(), [this, entries, addedName] {
        std::string joined;
        for (const PackEntry& entry : entries) {
            // Writes the form SkinPackEntries reads: ids 3 and 12 become "3,12", and a file skin
            // puts its key in the same place.
            joined += (joined.empty() ? "" : ",") + (entry.id ? std::to_string(*entry.id) : entry.fileKey);
        }
        desc_.settings.SetString(KEY_PACK_IDS, joined);
        // The added entry was pushed last, so back() is the new one. Only a file skin's name is
        // stored; a catalogue skin's is made from its id.
        const PackEntry& last = entries.back();
        if (!last.id) desc_.settings.SetString(KEY_PACK_NAME_PREFIX + last.fileKey, addedName);
        SaveSettings();
        desc_.alert.Show(true, "Skin Saved.", "Please Restart Minecraft.");
        desc_.playSuccess();
    });
}

// Rebuilds the pack from the stored entries under the version it already has, since no skin is
// added. The list in the settings is not rewritten.
void SkinExport::DownloadPackAgain(const std::vector<PackEntry>& stored) {
    std::vector<PackEntry> packed;
    const skin::SkinPackDesc pack = StoredPack(stored, nullptr, StoredPackVersion(), packed);
    SaveSettings();  // in case a uuid had to be made anew
    auto files = skin::BuildSkinPack(pack);
    if (!files) return FailPack(files.error());
    auto zip = skin::ZipSkinPack(files.value());
    if (!zip) return FailPack(zip.error());
    SaveMcpack(zip.value(), [this] { desc_.alert.Show(true, "Skin Saved.", "Already in the pack."); });
}

// Loads the skins of the entries, passing over skip if it is given. A skin that cannot be loaded
// is logged and left out of both results, so packed matches pack.skins one to one: with 3, 7 and 9
// stored and 7 unreadable, both hold 3 and 9. AddToSkinPack stores that shorter list, which drops
// 7 for good.
skin::SkinPackDesc SkinExport::StoredPack(const std::vector<PackEntry>& entries, const PackEntry* skip, int version,
                                          std::vector<PackEntry>& packed) {
    skin::SkinPackDesc pack{SKIN_PACK_NAME, PackUuid(KEY_PACK_UUID), PackUuid(KEY_PACK_MODULE_UUID), version, {}};
    for (const PackEntry& entry : entries) {
        if (skip && entry == *skip) continue;
        auto skin = PackSkinOf(entry);
        if (!skin) {
            const std::string name = entry.id ? std::to_string(*entry.id) : entry.fileKey;
            desc_.log.Write("skin pack: leaving out skin " + name + ": " + skin.error().message);
            continue;
        }
        pack.skins.push_back(std::move(skin.value()));
        packed.push_back(entry);
    }
    return pack;
}

// Calls done only on success. A failed save shows its alert and leaves the stored list as it was.
void SkinExport::SaveMcpack(std::span<const std::uint8_t> zip, std::function<void()> done) {
    desc_.gallery.SaveFile(zip, GALLERY_ALBUM, std::string(SKIN_PACK_NAME) + ".mcpack",
                           [this, done = std::move(done)](const std::optional<std::string>& error) {
                               // A missing and an empty error both mean success, as in
                               // ShowGalleryResult.
                               if (error && !error->empty()) {
                                   desc_.alert.Show(false, "Can't Save skin!", FailureLine(Error{*error}));
                                   return;
                               }
                               done();
                           });
}

void SkinExport::FailPack(const Error& error) {
    desc_.log.Write("skin pack: " + error.message);
    desc_.alert.Show(false, "Can't Save skin!", FailureLine(error));
}

// Reads the stored list and keeps its order, logging what it drops. "3,,x,3,8" gives 3 and 8: the
// empty part is passed over silently, "x" is not an id and the second 3 is listed twice.
std::vector<SkinExport::PackEntry> SkinExport::SkinPackEntries() const {
    const std::string stored = desc_.settings.GetString(KEY_PACK_IDS, "");
    std::vector<PackEntry> entries;
    std::string_view rest = stored;
    while (true) {
        const std::size_t comma = rest.find(',');
        // With no comma left this takes the whole rest, and the loop ends after that part.
        const std::string_view part = rest.substr(0, comma);
        if (!part.empty()) {
            PackEntry entry;
            int id = 0;
            const char* end = part.data() + part.size();
            const auto [ptr, ec] = std::from_chars(part.data(), end, id);
            // All three tests are needed: ec refuses numbers too large for an int, ptr == end
            // refuses "12ab", of which only the 12 was read, and the last refuses negative ids.
            if (ec == std::errc() && ptr == end && id >= 0) {
                entry.id = id;
            } else if (IsFileSkinKey(part)) {
                entry.fileKey = std::string(part);
            }
            const char* skipped = nullptr;
            if (!entry.id && entry.fileKey.empty()) {
                skipped = "not a skin id";
            } else if (std::find(entries.begin(), entries.end(), entry) != entries.end()) {
                skipped = "listed twice";
            } else if (entries.size() >= std::size_t{skin::SKIN_PACK_CAPACITY}) {
                skipped = "the pack is full";
            }
            if (skipped) {
                desc_.log.Write("skin pack: skipping stored skin \"" + std::string(part) + "\", " + skipped);
            } else {
                entries.push_back(std::move(entry));
            }
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return entries;
}

// Loads a stored entry again: a catalogue skin through its resource, a file skin from its PNG
// copy.
Result<skin::PackSkin> SkinExport::PackSkinOf(const PackEntry& entry) {
    if (entry.id) {
        const int id = *entry.id;
        auto loaded = desc_.resources.LoadTexture("Skins/" + std::to_string(id));
        if (!loaded) return loaded.error();
        // A stored id can be as large as INT_MAX, so the + 1 is done in 64 bits to keep it from
        // overflowing.
        auto packed = PackSkinOf(ShownSkin{loaded.value(), "HERO " + std::to_string(std::int64_t{id} + 1), id});
        if (!packed) return packed.error();
        return std::move(packed.value().second);
    }
    const std::string path = PackCopyPath(entry.fileKey);
    auto png = desc_.files.ReadAllBytes(path);
    if (!png) return png.error();
    // Decoded to check the copy and find its arm model. The pack gets the stored bytes themselves,
    // not a new encoding.
    auto texture = DecodePng(png.value());
    if (!texture) return Error{path + ": " + texture.error().message};
    if (skin::LayoutOf(texture.value()) == skin::Layout::Other) return Error{path + ": not a 64x64 or 64x32 skin"};
    std::string name = desc_.settings.GetString(KEY_PACK_NAME_PREFIX + entry.fileKey, "");
    // The name is a setting apart from the list; when it is missing the key stands in for it.
    if (name.empty()) name = entry.fileKey;
    return skin::PackSkin{entry.fileKey, DisplayName(name), std::move(png.value()),
                          skin::ArmModelOf(texture.value())};
}

// Makes both the entry for the list and the skin for the pack, so their keys agree. Fails if the
// texture is null or cannot be encoded.
Result<std::pair<SkinExport::PackEntry, skin::PackSkin>> SkinExport::PackSkinOf(const ShownSkin& shown) {
    auto texture = CopySkinTexture(shown);
    if (!texture) return texture.error();
    auto png = EncodePng(texture.value());
    if (!png) return png.error();
    // Exactly one of the two is filled: the id for a catalogue skin, the key for a file's. The key
    // is hashed from the PNG here, before the bytes are moved into the result.
    PackEntry entry{shown.catalogueId, shown.catalogueId ? std::string() : FileSkinKey(png.value())};
    std::string key = shown.catalogueId ? "Skin" + std::to_string(*shown.catalogueId) : entry.fileKey;
    std::string name = DisplayName(shown.name);
    if (name.empty()) name = key;
    const skin::ArmModel model = skin::ArmModelOf(texture.value());
    return std::pair{std::move(entry), skin::PackSkin{std::move(key), std::move(name), std::move(png.value()), model}};
}

// The copies live in a folder beside the settings file, which holds the keys that name them.
std::string SkinExport::PackCopyPath(const std::string& key) const {
    return (desc_.settings.file().parent_path() / PACK_COPIES_FOLDER / (key + ".png")).string();
}

// Returns the stored uuid, so that every issue of the pack carries the same one and the game takes
// it for the same pack. A new one is made on first use, or when the stored text is no uuid, and
// only that second case is logged. It is set but not saved here; both callers of StoredPack call
// SaveSettings afterwards.
std::string SkinExport::PackUuid(const char* key) {
    const std::string stored = desc_.settings.GetString(key, "");
    if (skin::IsUuid(stored)) return stored;
    if (desc_.settings.HasKey(key)) desc_.log.Write(std::string("skin pack: replacing the stored ") + key);
    const std::string made = skin::NewUuid();
    desc_.settings.SetString(key, made);
    return made;
}

// A missing or negative version counts as 0, so the first NextPackVersion gives 1.
int SkinExport::StoredPackVersion() const { return std::max(desc_.settings.GetInt(KEY_PACK_VERSION, 0), 0); }

int SkinExport::NextPackVersion() {
    const int stored = StoredPackVersion();
    // Stays at INT_MAX, where one more would overflow.
    const int next = stored == INT_MAX ? INT_MAX : stored + 1;
    desc_.settings.SetInt(KEY_PACK_VERSION, next);
    return next;
}

void SkinExport::SaveSettings() {
    // A failed save is logged and no more: the export goes on with the values in memory.
    if (auto saved = desc_.settings.Save(); !saved) desc_.log.Write("skin pack: " + saved.error().message);
}

// Asks Android in two steps, first for the directory object and then for its path. A failure in
// either is logged and gives no path, which the folder exports treat as no game folder.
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

// Looks for minecraftFolder under the root and then under each longer prefix of path, so the match
// nearest the root wins. For "/a/b" and "m" it tries "/m", "//m", "//a/m" and "//a/b/m"; the
// doubled slash comes from the empty part before the first one, and Android reads it as a single
// slash.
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
        // The last part has been tried by now, so nothing is left to search.
        if (slash == std::string::npos) return std::nullopt;
        start = slash + 1;
    }
}

void SkinExport::OpenAccountPage(int skinId) {
    const std::string site = desc_.config.GetString("account_site");
    const std::string files = desc_.config.GetString("skin_file_host");
    // Either part missing would make a broken address, so nothing is opened.
    if (site.empty() || files.empty()) {
        desc_.log.Write("account site or skin file host not configured; nothing opened");
        return;
    }
    // The skin's own address follows the site's within one address; id 12 makes it end in
    // "12.png".
    desc_.browser.Open(site + REMOTE_SKIN_PATH + files + SKIN_FILES_PATH + std::to_string(skinId) + ".png");
}

// Reports through done in both cases. An encoding failure calls it before this method returns,
// otherwise the gallery is given it along with the image.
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

// The share sheet is given a path and not bytes, so the PNG is first written into the temporary
// cache.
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
    // Downloaded means the skin was saved as a file instead of being shared, so the gallery's
    // success alert is shown. Other outcomes get no message.
    if (desc_.share.Share({{path}, SHARE_SUBJECT, SHARE_TEXT}) == ShareOutcome::Downloaded) {
        ShowGalleryResult(std::nullopt);
    }
}

// Uses the 0-based id, so the skin named "HERO 5" is saved as "Skin4.png".
std::string SkinExport::FileNameOf(const ShownSkin& skin) {
    if (skin.catalogueId) return "Skin" + std::to_string(*skin.catalogueId) + ".png";
    return skin.name + ".png";
}

// The one place where a skin whose resource failed to load is caught: its null texture becomes an
// Error that the exports pass on or report.
Result<PixelTexture> SkinExport::CopySkinTexture(const ShownSkin& skin) {
    if (!skin.texture) return Error{"skin " + skin.name + " could not be loaded"};
    // Takes the source's own size, so a legacy 64x32 skin is exported as 64x32.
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
