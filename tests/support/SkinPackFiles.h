#pragma once
// A skin pack's files as tests read them back: from a folder on disk or
// from a zip (a .mcpack) opened with libzip, keyed by their '/'-separated
// paths, so the two can be compared with each other and with what a test
// expects.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/PngFiles.h"

struct zip;
using zip_t = struct zip;

namespace dl::testkit {

using FileSet = std::map<std::string, Bytes>;

// Every regular file below `folder`; empty when it is missing.
FileSet ReadFolderFiles(const std::filesystem::path& folder);
// The archive opened by libzip with its consistency checks; null (and a
// test failure) when it refuses. The caller closes or discards it.
zip_t* OpenZip(const Bytes& zip);
// Every entry of the archive; nullopt (and a test failure) when libzip
// cannot open it or read an entry.
std::optional<FileSet> ReadZipFiles(const Bytes& zip);

// The bytes as a string, to parse or compare.
std::string AsText(const Bytes& bytes);

}  // namespace dl::testkit
