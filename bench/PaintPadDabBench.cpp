// The finger-paint pad's soft dab on a 2048 x 2048 canvas, per dab, at radii 4, 16, 32 and 64.
//
// "ours" stamps with EP_DrawPad::ColorThePoint and uploads once per block of dabs, as a paint step
// does. Its reference is writing every pixel of each dab's square block once ("block"); when
// libmypaint is installed (and CRAYONIX_WITH_MYPAINT is on), its fixed tiled surface draws the same
// dabs between one begin and end of an atomic stroke ("mypaint", on one thread). All sides run in
// the same iterations; ratios below 1 mean the pad is faster.
//
// The pad lives in the area libraries: this program needs them linked (bench/CMakeLists.txt links
// only the engine unless CRAYONIX_BENCH_WITH_AREAS is defined beside them).
#include <benchmark/benchmark.h>

#if defined(CRAYONIX_BENCH_WITH_AREAS)

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "paintpad/EP_DrawPad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Texture2D.h"

#if defined(CRAYONIX_HAVE_MYPAINT)
#include <mypaint-fixed-tiled-surface.h>
#include <mypaint-surface.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

constexpr int kCanvas = 2048;
constexpr int kBlock = 64;  // dabs per timed block

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Dab centres spread over the canvas, off the pixel grid.
std::vector<Vec2> Centres(float radius) {
    std::vector<Vec2> out;
    for (int i = 0; i < kBlock; ++i) {
        const float x = radius + static_cast<float>((i * 617) % (kCanvas - 2 * static_cast<int>(radius) - 1)) + 0.3f;
        const float y = radius + static_cast<float>((i * 389) % (kCanvas - 2 * static_cast<int>(radius) - 1)) + 0.7f;
        out.push_back({x, y});
    }
    return out;
}

struct Pad {
    Pad() {
        engine::Log::SetQuiet(true);
        engine::WorldOptions o;
        o.screenWidth = o.screenHeight = kCanvas;
        world = std::make_unique<engine::World>(o);
        pad = &world->CreateObject("Pad").AddComponent<EP_DrawPad>();
        world->Step();
        pad->ChangeCurrentColorTo({0.2f, 0.3f, 0.9f, 1});
    }
    void Dabs(const std::vector<Vec2>& centres, float radius) {
        for (Vec2 c : centres) pad->ColorThePoint(c, radius, *pad->texture);
        pad->texture->Apply();
        benchmark::ClobberMemory();
    }
    // Every pixel of each dab's block written once: the least a stamp can cost.
    void Blocks(const std::vector<Vec2>& centres, float radius) {
        engine::Color32* px = pad->texture->data();
        const int side = static_cast<int>(2 * radius);
        for (Vec2 c : centres) {
            const int x0 = static_cast<int>(c.x - radius), y0 = static_cast<int>(c.y - radius);
            for (int y = y0; y < y0 + side; ++y)
                std::fill_n(px + static_cast<size_t>(y) * kCanvas + static_cast<size_t>(x0), side,
                            engine::Color32{40, 60, 200, 255});
        }
        benchmark::ClobberMemory();
    }
    std::unique_ptr<engine::World> world;
    EP_DrawPad* pad = nullptr;
};

#if defined(CRAYONIX_HAVE_MYPAINT)
struct MyPaint {
    MyPaint() : tiled(mypaint_fixed_tiled_surface_new(kCanvas, kCanvas)) {
        surface = mypaint_fixed_tiled_surface_interface(tiled);
    }
    ~MyPaint() { mypaint_surface_unref(surface); }
    void Dabs(const std::vector<Vec2>& centres, float radius) {
        mypaint_surface_begin_atomic(surface);
        for (Vec2 c : centres)
            mypaint_surface_draw_dab(surface, c.x, static_cast<float>(kCanvas) - c.y, radius, 0.2f, 0.3f, 0.9f, 1.f,
                                     0.5f, 1.f, 1.f, 0.f, 0.f, 0.f);
        MyPaintRectangle roi;
        mypaint_surface_end_atomic(surface, &roi);
        benchmark::ClobberMemory();
    }
    MyPaintFixedTiledSurface* tiled;
    MyPaintSurface* surface;
};
#endif

void BM_SoftDab(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0));
    const std::vector<Vec2> centres = Centres(radius);
    Pad pad;
    Clock::duration ours{}, block{};
#if defined(CRAYONIX_HAVE_MYPAINT)
    MyPaint mypaint;
    Clock::duration peer{};
#endif
    for (auto _ : state) {
        auto t0 = Clock::now();
        pad.Dabs(centres, radius);
        ours += Clock::now() - t0;
        t0 = Clock::now();
        pad.Blocks(centres, radius);
        block += Clock::now() - t0;
#if defined(CRAYONIX_HAVE_MYPAINT)
        t0 = Clock::now();
        mypaint.Dabs(centres, radius);
        peer += Clock::now() - t0;
#endif
    }
    const double dabs = static_cast<double>(state.iterations()) * kBlock;
    state.counters["ours_us"] = Seconds(ours) / dabs * 1e6;
    state.counters["vs_block"] = Seconds(ours) / Seconds(block);
#if defined(CRAYONIX_HAVE_MYPAINT)
    state.counters["mypaint_us"] = Seconds(peer) / dabs * 1e6;
    state.counters["vs_mypaint"] = Seconds(ours) / Seconds(peer);
#endif
}
BENCHMARK(BM_SoftDab)->Arg(4)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // libmypaint's surface may spread its work over threads; one dab is one thread's work here.
    setenv("OMP_NUM_THREADS", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#else
BENCHMARK_MAIN();
#endif
