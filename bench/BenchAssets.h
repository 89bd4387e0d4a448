#pragma once
// Where the benchmarks find the built assets, and the catalogue skins they
// measure.

#include <cstdlib>
#include <filesystem>

namespace benchassets {

// $DRESSLOFT_ASSETS when set, else the build's assets folder.
inline std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("DRESSLOFT_ASSETS"); dir && *dir) return dir;
    return DL_BENCH_ASSETS;
}

inline constexpr int kCurrentSkin = 0;  // a 64x64 skin of the catalogue
inline constexpr int kLegacySkin = 3;   // a legacy 64x32 one

}  // namespace benchassets
