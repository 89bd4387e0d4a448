/*
 * Builds a skin pack in memory, then stores it as a folder or a zip. BuildSkinPack checks the
 * description and returns paths with their bytes; WriteSkinPackFolder and ZipSkinPack take such a
 * list as given. The folder is first written whole beside its target and then swapped in by
 * renames, and a failed swap tries to put the old pack back. NewUuid makes ids of the form that
 * IsUuid, and through it CheckDesc, accepts.
 */
#include "skin/SkinPack.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "skin/Zip.h"

// Index of this file:
//   Building the files
//   The folder
//   The zip
//   UUIDs

namespace dl::skin {
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// ---- Building the files ----

namespace {

// A key becomes a file name and part of a lang key, so '/', '.' and '=' must stay out. The
// spelled-out ranges do not depend on the locale.
bool IsKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A line break in a name would split its line in the lang file. The cast matters where char is
// signed: UTF-8 bytes from 0x80 up would be negative and fall below 0x20.
bool IsDisplayName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

Status CheckDesc(const SkinPackDesc& desc) {
    if (!IsKey(desc.name)) return Error{"pack name \"" + desc.name + "\" is not letters, digits and '_'"};
    if (!IsUuid(desc.headerUuid)) return Error{"header uuid \"" + desc.headerUuid + "\" is not a UUID"};
    if (!IsUuid(desc.moduleUuid)) return Error{"module uuid \"" + desc.moduleUuid + "\" is not a UUID"};
    if (desc.version < 0) return Error{"version " + std::to_string(desc.version) + " is negative"};
    if (desc.skins.empty()) return Error{"a pack needs a skin"};
    if (desc.skins.size() > std::size_t{SKIN_PACK_CAPACITY}) {
        return Error{std::to_string(desc.skins.size()) + " skins, a pack holds at most " +
                     std::to_string(SKIN_PACK_CAPACITY)};
    }
    // The views point into `desc`, which outlives the set.
    std::set<std::string_view> keys;
    for (const PackSkin& skin : desc.skins) {
        if (!IsKey(skin.key)) return Error{"skin key \"" + skin.key + "\" is not letters, digits and '_'"};
        // Two skins with one key would claim the same PNG path and the same lang key.
        if (!keys.insert(skin.key).second) return Error{"skin key \"" + skin.key + "\" is there twice"};
        if (!IsDisplayName(skin.displayName)) {
            return Error{"skin " + skin.key + " has an empty name or one with control characters"};
        }
    }
    return {};
}

}  // namespace

const char* GeometryName(ArmModel model) {
    return model == ArmModel::Slim ? "geometry.humanoid.customSlim" : "geometry.humanoid.custom";
}

Result<std::vector<PackFile>> BuildSkinPack(const SkinPackDesc& desc) {
    if (auto checked = CheckDesc(desc); !checked) return checked.error();
    const json version = {1, 0, desc.version};
    // ordered_json writes the keys in the order given here. Header and module share one version,
    // so 7 comes out as [1, 0, 7] in both.
    const json manifest = {
        {"format_version", 1},
        {"header", {{"name", desc.name}, {"uuid", desc.headerUuid}, {"version", version}}},
        {"modules", json::array({{{"type", "skin_pack"}, {"uuid", desc.moduleUuid}, {"version", version}}})},
    };
    json skins = json::array();
    std::string lang = "skinpack." + desc.name + "=" + desc.name + "\n";
    for (const PackSkin& skin : desc.skins) {
        skins.push_back({{"localization_name", skin.key},
                         {"geometry", GeometryName(skin.model)},
                         {"texture", skin.key + ".png"},
                         {"type", "free"}});
        // Pack "Demo" with key "cat" and name "Cat" gives the line skin.Demo.cat=Cat.
        lang += "skin." + desc.name + "." + skin.key + "=" + skin.displayName + "\n";
    }
    const json skinList = {{"serialize_name", desc.name}, {"localization_name", desc.name}, {"skins", skins}};

    std::vector<PackFile> files;
    files.push_back({"manifest.json", Bytes(manifest.dump(2) + "\n")});
    files.push_back({"skins.json", Bytes(skinList.dump(2) + "\n")});
    files.push_back({"texts/en_US.lang", Bytes(lang)});
    for (const PackSkin& skin : desc.skins) files.push_back({skin.key + ".png", skin.png});
    return files;
}

// ---- The folder ----

namespace {

Error FileError(const fs::path& path, const char* what, const std::error_code& ec) {
    return Error{path.string() + ": " + what + ": " + ec.message(), ErrorCauseOf(ec.value())};
}

// Appends to the last name instead of adding a level: packs/Demo becomes packs/Demo.new. A sibling
// normally shares the target's file system, which rename needs.
fs::path Beside(const fs::path& folder, const char* suffix) {
    fs::path p = folder;
    p += suffix;
    return p;
}

// Looks at a link itself, not its target, so a dangling link counts as present. A status that
// cannot be read counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Makes the renames in `dir` survive a power cut.
void SyncFolder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing is best effort: the renames are already done, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void ClearLeftovers(const fs::path& folder, const fs::path& staging, const fs::path& retired) {
    std::error_code ec;
    // A write cut short between its two renames leaves the only good pack under the retired name.
    // It has to move back before the removals below, which would otherwise delete it.
    if (Exists(retired) && !Exists(folder)) fs::rename(retired, folder, ec);
    fs::remove_all(staging, ec);
    fs::remove_all(retired, ec);
}

Status WriteStaging(const fs::path& staging, std::span<const PackFile> files) {
    std::error_code ec;
    // Also false when the folder is already there, so new files are not mixed into leftovers that
    // could not be cleared.
    if (!fs::create_directory(staging, ec)) return FileError(staging, "cannot make folder", ec);
    for (const PackFile& file : files) {
        const fs::path path = staging / fs::path(file.path);
        // False alone only means the folders existed, as for manifest.json, whose parent is the
        // staging folder; the error code tells a real failure.
        if (!fs::create_directories(path.parent_path(), ec) && ec) {
            return FileError(path.parent_path(), "cannot make folder", ec);
        }
        if (auto written = WriteFileAtomic(path, file.bytes); !written) return written;
    }
    return {};
}

}  // namespace

Status WriteSkinPackFolder(const fs::path& folder, std::span<const PackFile> files) {
    const fs::path staging = Beside(folder, ".new");
    const fs::path retired = Beside(folder, ".old");
    const fs::path parent = folder.parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        return FileError(parent, "cannot make folder", ec);
    }
    // Must come before the test for an existing pack, since it may bring one back.
    ClearLeftovers(folder, staging, retired);
    const bool replacing = Exists(folder);
    // Renaming a folder is governed by its parent's permissions, so the swap alone need not notice
    // that the pack is read-only. Checking here also refuses before anything is staged.
    if (replacing && ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
        return Error{folder.string() + ": folder is read-only", ErrorCause::ReadOnly};
    }

    if (auto written = WriteStaging(staging, files); !written) {
        fs::remove_all(staging, ec);
        return written;
    }
    if (replacing) {
        // A rename cannot land on a folder that has files in it, so the old pack steps aside
        // first.
        fs::rename(folder, retired, ec);
        if (ec) {
            // Built before the cleanup, which reuses `ec` and would overwrite the reason.
            const Error error = FileError(folder, "cannot replace", ec);
            fs::remove_all(staging, ec);
            return error;
        }
    }
    fs::rename(staging, folder, ec);
    if (ec) {
        const Error error = FileError(folder, "cannot replace", ec);
        // The old pack returns to its place before the staging folder is dropped; the error
        // reported is still that of the failed swap.
        if (replacing) fs::rename(retired, folder, ec);
        fs::remove_all(staging, ec);
        return error;
    }
    // A pack that cannot be removed now is a leftover the next write clears.
    if (replacing) fs::remove_all(retired, ec);
    // A bare relative name such as Demo has an empty parent, which stands for the current folder.
    SyncFolder(parent.empty() ? fs::path(".") : parent);
    return {};
}

// ---- The zip ----

Result<std::vector<std::uint8_t>> ZipSkinPack(std::span<const PackFile> files) {
    std::vector<ZipFile> entries;
    entries.reserve(files.size());
    for (const PackFile& file : files) entries.push_back({file.path, file.bytes});
    return ZipStored(entries);
}

// ---- UUIDs ----

std::string NewUuid() {
    std::random_device device;
    // Two 32-bit draws fill the 64-bit seed; widening the first before the shift keeps its bits.
    std::mt19937_64 generator((std::uint64_t{device()} << 32) | device());
    const std::uint64_t halves[2] = {generator(), generator()};
    std::uint8_t bytes[16];
    // Takes each half from its low byte up: byte 9 is bits 8 to 15 of the second half.
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(halves[i / 8] >> (8 * (i % 8)));
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 fall at characters 8, 13, 18 and 23, the places
        // IsUuid expects; 32 digits and 4 dashes make 36.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

// Checks the form alone: either letter case passes, and so do any version and variant digits.
bool IsUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

}  // namespace dl::skin
