#pragma once
// File system helpers. Paths are plain std::filesystem paths; nothing here
// interprets a path beyond opening it. Any thread.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/Result.h"

namespace dl {

// Reads a whole regular file; files over `maxBytes` are refused.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                std::uintmax_t maxBytes = 64u << 20);

// What a write promises across a power cut. Durable syncs the file before
// the rename and the folder after it, so the new content survives; Unsynced
// skips both (a few milliseconds a file on some disks) and only keeps readers
// from seeing a part: for files that are made again when lost, such as the
// build's generated assets.
enum class WriteSync { Durable, Unsynced };

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so readers see the old file or the new one, never a part. On
// failure nothing is left behind at `path` or beside it.
Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       WriteSync sync = WriteSync::Durable);

// Removes the temporary files that WriteFileAtomic leaves beside `path` when
// the process dies in the middle of a write (a kill, a power cut), and
// returns how many it removed. Only for a file this process alone writes,
// before it writes it (at start): a temporary file of another writer's
// save would go too.
std::size_t RemoveStaleTempFiles(const std::filesystem::path& path);

bool DirectoryExists(const std::filesystem::path& path);

}  // namespace dl
