// The UI's Dear ImGui context as UiContext makes it at start-up, font atlas
// built. Its counters: the atlas's texels and the bytes its GL texture
// takes (RGBA), and the heap the context holds once built and once the
// atlas's CPU copy is freed, as GlRenderer::InitImGui does after the upload.

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <malloc.h>

#include "platform/ui/UiContext.h"

namespace {

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

benchmark::Counter Bytes(double value) {
    return benchmark::Counter(value, benchmark::Counter::kDefaults, benchmark::Counter::OneK::kIs1024);
}

void BM_UiContext(benchmark::State& state) {
    for (auto _ : state) {
        dl::UiContext context;
        benchmark::DoNotOptimize(ImGui::GetIO().Fonts->TexPixelsRGBA32);
    }
    const double before = HeapInUse();
    dl::UiContext context;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (!atlas.IsBuilt() || !atlas.TexPixelsRGBA32) {
        state.SkipWithError("the font atlas was not built");
        return;
    }
    const double texels = static_cast<double>(atlas.TexWidth) * atlas.TexHeight;
    state.counters["atlas_texels"] = texels;
    state.counters["gl_bytes"] = Bytes(texels * 4);
    state.counters["heap_built"] = Bytes(HeapInUse() - before);
    atlas.ClearTexData();
    state.counters["heap_uploaded"] = Bytes(HeapInUse() - before);
}
BENCHMARK(BM_UiContext)->Unit(benchmark::kMillisecond);

}  // namespace
