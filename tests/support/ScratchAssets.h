#pragma once
// Scratch copies of the built assets for tests: every entry links to the
// built one until a test writes below it.

#include <filesystem>

namespace dl::testkit {

// Links every entry of `real` into `scratch`.
void MirrorAssets(const std::filesystem::path& real, const std::filesystem::path& scratch);

// Makes the folder `relative` of `scratch` a real folder, creating what is
// missing: a linked folder on the way becomes a folder of links to its
// entries, so that writing into it leaves the linked one alone.
void MakeWritableFolder(const std::filesystem::path& scratch, const std::filesystem::path& relative);

}  // namespace dl::testkit
