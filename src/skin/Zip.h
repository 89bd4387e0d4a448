#pragma once
// A zip archive of stored (uncompressed) entries, written in memory: the
// skin pack's PNGs are compressed already and its JSON is short, so
// deflating would gain little. Each entry is a local header and its bytes,
// then comes the central directory and the end record: no data
// descriptors, extra fields, comments or ZIP64 records. Names go in as
// given, flagged as UTF-8 only when one has a byte above 0x7F. Every entry
// carries the same time, 1980-01-01 00:00 (the first that DOS time can
// tell), so the same files in the same order always give the same bytes.
// Any thread; no shared state.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace dl::skin {

// What these archives hold at most. Sizes and offsets have 32 bits and the
// entry count 16, each with its all-ones value kept for ZIP64's marker.
inline constexpr std::uint64_t ZIP_MAX_BYTES = 0xFFFFFFFEu;  // an entry's and the archive's
inline constexpr std::size_t ZIP_MAX_ENTRIES = 0xFFFEu;
inline constexpr std::size_t ZIP_MAX_NAME = 0xFFFFu;  // bytes

// One entry: its name ('/' between folders) and its bytes, both viewed,
// not owned; they must outlive the call.
struct ZipFile {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

// The archive of `files` in their order. More than the limits above allow
// is an Error naming the limit (and the entry, for a name or size).
Result<std::vector<std::uint8_t>> ZipStored(std::span<const ZipFile> files);

}  // namespace dl::skin
