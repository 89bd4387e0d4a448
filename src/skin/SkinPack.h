#pragma once
// Bedrock skin packs: how today's game takes skins in. A pack is a folder
// under games/com.mojang/skin_packs/, or the same files zipped as a
// .mcpack that the game imports when it is opened. The pack is built in
// memory as a set of files; the folder writer and the zip take that set
// whole.
//
// The files of a pack named N, version v, holding skins with keys K...:
//   manifest.json     {"format_version": 1,
//                      "header": {"name": N, "uuid": <header>, "version": [1, 0, v]},
//                      "modules": [{"type": "skin_pack", "uuid": <module>,
//                                   "version": [1, 0, v]}]}
//   skins.json        {"serialize_name": N, "localization_name": N,
//                      "skins": [{"localization_name": K, "geometry": GeometryName(model),
//                                 "texture": "K.png", "type": "free"}, ...]}
//   texts/en_US.lang  "skinpack.N=N", then "skin.N.K=<display name>" for each
//                     skin, one line each
//   K.png             each skin's PNG bytes, as given
// The game keeps a pack by its uuids and takes a changed one over the old
// only when the version is higher. Any thread; no shared state.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "skin/SkinLayout.h"

namespace dl::skin {

inline constexpr int SKIN_PACK_CAPACITY = 100;

struct PackSkin {
    std::string key;          // letters, digits and '_'; unique in its pack
    std::string displayName;  // what the game lists; no control characters
    std::vector<std::uint8_t> png;
    ArmModel model = ArmModel::Classic;
};

struct SkinPackDesc {
    std::string name;  // letters, digits and '_'; also the pack's display name
    std::string headerUuid;
    std::string moduleUuid;
    int version = 0;              // the last part of [1, 0, version]; not negative
    std::vector<PackSkin> skins;  // 1 to SKIN_PACK_CAPACITY
};

struct PackFile {
    std::string path;  // relative to the pack's folder, parts joined by '/'
    std::vector<std::uint8_t> bytes;
};

// "geometry.humanoid.custom" (classic) or "geometry.humanoid.customSlim".
const char* GeometryName(ArmModel model);

// The pack's files in the order above. A description that breaks a rule of
// SkinPackDesc is an Error naming the field.
Result<std::vector<PackFile>> BuildSkinPack(const SkinPackDesc& desc);

// Makes `folder` hold exactly `files`, replacing the folder there whole. The
// files are written into "<folder>.new" beside it (each through
// WriteFileAtomic), then two renames swap it in ("<folder>.old" holds the
// old pack between them) and the old pack is removed: the folder holds the
// old pack or the new one, never a part. A failure leaves the old folder as
// it was and nothing beside it. The leftovers of a swap that was cut off (a
// kill, a power cut) are cleared first: an "<folder>.old" with no folder in
// its place is put back, then "<folder>.new" and "<folder>.old" are
// removed. Missing parent folders are made. A folder that exists and may not
// be written is refused as read-only and left alone (a rename would pass
// over its permission). Main thread only: two writers of one folder at a
// time would take each other's leftovers.
Status WriteSkinPackFolder(const std::filesystem::path& folder, std::span<const PackFile> files);

// The files as one zip archive (a .mcpack), under their paths, as ZipStored
// writes it: the same files give the same bytes.
Result<std::vector<std::uint8_t>> ZipSkinPack(std::span<const PackFile> files);

// A random version 4 UUID in RFC 4122 text form, lower-case
// ("xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx", V one of 8, 9, a, b).
std::string NewUuid();
// Whether `text` is a UUID in that text form, of any version or case.
bool IsUuid(std::string_view text);

}  // namespace dl::skin
