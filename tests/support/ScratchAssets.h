#pragma once
// Scratch copies of the built assets for tests: every entry links to the
// built one, but "scenes" and "prefabs" are real folders (of links to the
// built files) that a test may add its own files to.

#include <filesystem>

namespace dl::testkit {

void MirrorAssets(const std::filesystem::path& real, const std::filesystem::path& scratch);

}  // namespace dl::testkit
