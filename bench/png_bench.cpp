// Pixel-level work that needs no scene: decoding a catalogue skin from bytes
// already in memory, and flattening a skin for a catalogue figure.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Png.h"
#include "skin/CubeDude.h"

#include "BenchAssets.h"

namespace {

using benchassets::AssetsDir;
using benchassets::kCurrentSkin;
using benchassets::kLegacySkin;

// Reads the whole PNG file of skin `id` into `out`. When the read fails, the run is already marked
// as skipped and `out` is left as it was, so a caller only has to return.
bool ReadSkinBytes(benchmark::State& state, int id, std::vector<std::uint8_t>& out) {
    const auto file = AssetsDir() / "Skins" / (std::to_string(id) + ".png");
    auto bytes = dl::ReadFileBytes(file);
    if (!bytes) {
        state.SkipWithError(("cannot read " + file.string()).c_str());
        return false;
    }
    out = std::move(bytes.value());
    return true;
}

void BM_DecodePng(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> bytes;
    if (!ReadSkinBytes(state, id, bytes)) return;
    // One decode ahead of the timed loop, so a file that does not decode skips the run with its
    // message and the loop needs no check.
    if (auto probe = dl::DecodePng(bytes); !probe) {
        state.SkipWithError(probe.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        auto tex = dl::DecodePng(bytes);
        benchmark::DoNotOptimize(tex);
    }
    // The rate counts the compressed bytes of the file, not the decoded pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
    // Chosen by the id, not by the decoded size: 3 gives "64x32", and any other Arg would read
    // "64x64".
    state.SetLabel(id == kLegacySkin ? "64x32" : "64x64");
}
BENCHMARK(BM_DecodePng)->Arg(kCurrentSkin)->Arg(kLegacySkin);

// The PNG is read and decoded once before the loop, and each iteration flattens that same texture,
// so decoding stays out of the time.
void BM_FlattenSkin(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> bytes;
    if (!ReadSkinBytes(state, id, bytes)) return;
    auto skin = dl::DecodePng(bytes);
    if (!skin) {
        state.SkipWithError(skin.error().message.c_str());
        return;
    }
    if (auto probe = dl::CubeDude::FlattenSkin(skin.value()); !probe) {
        state.SkipWithError(probe.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        auto flat = dl::CubeDude::FlattenSkin(skin.value());
        benchmark::DoNotOptimize(flat);
    }
    state.SetLabel(id == kLegacySkin ? "64x32" : "64x64");
}
BENCHMARK(BM_FlattenSkin)->Arg(kCurrentSkin)->Arg(kLegacySkin);

}  // namespace
