// The CPU side of "Add to Minecraft" on a full pack: the hundred skins
// encoded as PNGs, their arm models told, the pack's files built and zipped
// as the .mcpack. The folder write is left out: its time is the disk's.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Png.h"
#include "skin/SkinLayout.h"
#include "skin/SkinPack.h"

#include "BenchAssets.h"

namespace {

using benchassets::AssetsDir;

void BM_SkinPackFull(benchmark::State& state) {
    std::vector<dl::PixelTexture> skins;
    for (int id = 0; id < dl::skin::SKIN_PACK_CAPACITY; ++id) {
        const auto file = AssetsDir() / "Skins" / (std::to_string(id) + ".png");
        auto bytes = dl::ReadFileBytes(file);
        auto skin = bytes ? dl::DecodePng(bytes.value()) : bytes.error();
        if (!skin) {
            state.SkipWithError(("cannot read " + file.string()).c_str());
            return;
        }
        skins.push_back(std::move(skin.value()));
    }
    const std::string uuid = dl::skin::NewUuid(), moduleUuid = dl::skin::NewUuid();
    std::size_t zipped = 0;
    for (auto _ : state) {
        dl::skin::SkinPackDesc desc{"Dressloft", uuid, moduleUuid, 1, {}};
        for (std::size_t i = 0; i < skins.size(); ++i) {
            auto png = dl::EncodePng(skins[i]);
            desc.skins.push_back({"Skin" + std::to_string(i), "HERO " + std::to_string(i + 1),
                                  std::move(png.value()), dl::skin::ArmModelOf(skins[i])});
        }
        auto files = dl::skin::BuildSkinPack(desc);
        auto zip = files ? dl::skin::ZipSkinPack(files.value()) : files.error();
        if (!zip) {
            state.SkipWithError(zip.error().message.c_str());
            return;
        }
        zipped = zip->size();
        benchmark::DoNotOptimize(zip);
    }
    state.SetLabel(std::to_string(zipped / 1024) + " KiB .mcpack");
}
BENCHMARK(BM_SkinPackFull)->Unit(benchmark::kMillisecond);

}  // namespace
