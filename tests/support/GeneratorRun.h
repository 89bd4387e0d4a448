#pragma once
// Runs one of the build's asset generators (tools/<name>) into a folder of
// its own, for tests that the generators are deterministic and that what
// the build shipped is what they write. The generators are built beside
// the assets folder, in the build folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"

namespace dl::testkit {

inline std::filesystem::path GeneratorPath(const std::string& name) {
    return std::filesystem::path(DL_TEST_ASSETS).parent_path() / name;
}

// The generator's exit status (-1 when it could not be started).
inline int RunGenerator(const std::string& name, const std::filesystem::path& outDir) {
    const std::string command =
        "\"" + GeneratorPath(name).string() + "\" \"" + outDir.string() + "\"";
    return std::system(command.c_str());
}

// File `file` (relative to an assets folder) is the same in two runs of a
// generator, written into `first` and `second`, and as the build shipped it.
inline void ExpectSameAsShipped(const std::filesystem::path& first, const std::filesystem::path& second,
                                const std::filesystem::path& file) {
    auto a = ReadFileBytes(first / file);
    auto b = ReadFileBytes(second / file);
    auto shipped = ReadFileBytes(std::filesystem::path(DL_TEST_ASSETS) / file);
    ASSERT_TRUE(a && b && shipped) << file;
    EXPECT_EQ(a.value(), b.value()) << file;
    EXPECT_EQ(a.value(), shipped.value()) << file;
}

}  // namespace dl::testkit
