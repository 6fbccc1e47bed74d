// Cutting a 16-piece classic level (bounding boxes, the gray guide board and every piece texture)
// against two memcpy passes over the mask's bytes: the cut reads the mask for the boxes and again
// for the paint, so two plain copies are the floor it is measured against.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "FloodFillPictures.h"
#include "platform/core/Log.h"
#include "platform/render/PixelPool.h"
#include "platform/render/Texture2D.h"
#include "puzzle/ClassicCut.h"

namespace {

using engine::Color32;
using engine::Texture2D;

constexpr int kSize = 512;

// A 4 x 4 jigsaw inside a white frame: square cells with a round tab across every inner edge.
Texture2D JigsawMask() {
    Texture2D m(kSize, kSize);
    const auto& palette = ClassicCut::Palette();
    const int frame = 12, cell = (kSize - 2 * frame) / 4, r = cell / 6;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (x < frame || y < frame || x >= kSize - frame || y >= kSize - frame) {
                m.SetPixel32(x, y, {255, 255, 255, 255});
                continue;
            }
            int c = std::min(3, (x - frame) / cell), row = std::min(3, (y - frame) / cell);
            const int cx = frame + c * cell + cell / 2, cy = frame + row * cell + cell / 2;
            // Tabs of the right and upper neighbours poke into this cell.
            if (c > 0 && (x - (cx - cell / 2 + r)) * (x - (cx - cell / 2 + r)) + (y - cy) * (y - cy) < r * r) --c;
            if (row > 0 && (x - cx) * (x - cx) + (y - (cy - cell / 2 + r)) * (y - (cy - cell / 2 + r)) < r * r) --row;
            m.SetPixel32(x, y, palette[static_cast<size_t>(row * 4 + c)]);
        }
    return m;
}

Texture2D Picture() {
    Texture2D p(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            p.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
    return p;
}

void BM_Cut(benchmark::State& state) {
    const Texture2D mask = JigsawMask(), pic = Picture();
    for (auto _ : state) {
        ClassicCut::Result r = ClassicCut::Cut(mask, pic, 16);
        benchmark::DoNotOptimize(r.board->data());
    }
}

// The first level after start: every buffer fresh from the system, as before the pool kept any.
void BM_CutFresh(benchmark::State& state) {
    const Texture2D mask = JigsawMask(), pic = Picture();
    for (auto _ : state) {
        state.PauseTiming();
        engine::PixelPool::Clear();
        state.ResumeTiming();
        ClassicCut::Result r = ClassicCut::Cut(mask, pic, 16);
        benchmark::DoNotOptimize(r.board->data());
    }
}

// Only making the textures the cut fills (the board and one per piece box), alive together as in
// the cut's result, cleared as a plain texture is: their buffers come back from the pixel pool, so
// this is the price of clearing warm memory.
void BM_Textures(benchmark::State& state) {
    const Texture2D mask = JigsawMask(), pic = Picture();
    const ClassicCut::Result shape = ClassicCut::Cut(mask, pic, 16);
    for (auto _ : state) {
        std::vector<std::shared_ptr<Texture2D>> made;
        made.reserve(shape.boxes.size() + 1);
        made.push_back(std::make_shared<Texture2D>(kSize, kSize));
        for (const ClassicCut::Box& b : shape.boxes)
            made.push_back(std::make_shared<Texture2D>(b.width(), b.height()));
        benchmark::DoNotOptimize(made.back()->data());
    }
}

void BM_TwoMemcpy(benchmark::State& state) {
    const Texture2D mask = JigsawMask();
    std::vector<Color32> a(mask.pixels().size()), b(a.size());
    const size_t bytes = a.size() * sizeof(Color32);
    for (auto _ : state) {
        std::memcpy(a.data(), mask.data(), bytes);
        benchmark::ClobberMemory();
        std::memcpy(b.data(), mask.data(), bytes);
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    benchmark::RegisterBenchmark("cut/16/512", BM_Cut);
    benchmark::RegisterBenchmark("cut-fresh/16/512", BM_CutFresh);
    benchmark::RegisterBenchmark("memcpy2/512", BM_TwoMemcpy);
    benchmark::RegisterBenchmark("textures/16/512", BM_Textures);
    benchmark::Initialize(&argc, argv);
    bench_pictures::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (time / reference time):\n");
    reporter.Ratio("cut/16/512 vs two memcpy of the mask", "cut/16/512", "memcpy2/512");
    reporter.Ratio("making its textures alone vs two memcpy", "textures/16/512", "memcpy2/512");
    reporter.Ratio("cut/16/512 vs making its textures alone", "cut/16/512", "textures/16/512");
    reporter.Ratio("first cut, fresh memory, vs two memcpy", "cut-fresh/16/512", "memcpy2/512");
    benchmark::Shutdown();
    return 0;
}
