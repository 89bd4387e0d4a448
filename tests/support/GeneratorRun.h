#pragma once
// Runs one of the build's asset generators (tools/<name>) into a folder of
// its own, for tests that the generators are deterministic and that what
// the build shipped is what they write. The generators are built beside
// the assets folder, in the build folder.

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace dl::testkit
