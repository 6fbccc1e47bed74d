// Per-frame cost of the tracing game while a finger traces, as a ratio to the same scene untouched,
// and the cost of building a 26-shape album table, as a ratio to one frame of the untouched game.
//
// Both run the real scenes on the built content (content/tracing/glyphs.json); without it the
// benchmarks report an error and time nothing.
#include <benchmark/benchmark.h>

#if defined(CRAYONIX_BENCH_WITH_AREAS)

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/storage/SettingsStore.h"
#include "tracing/GameManager.h"
#include "tracing/Shape.h"
#include "tracing/ShapesManager.h"
#include "tracing/TableShape.h"
#include "tracing/scenes/GlyphBook.h"
#include "tracing/scenes/TracingScenes.h"

namespace {

using Clock = std::chrono::steady_clock;
// Frames in each timed block. The per-frame figures and the album ratio divide by it, so the loops
// and that arithmetic have to use the same value.
constexpr int kBlock = 64;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Builds a quiet world with no audio backend or settings store and picks one shape to trace.
// Statics are reset before the world exists, so the selections made below are not wiped. Setup
// runs on even when the content fails to load, so callers check ok before timing anything.
struct Book {
    Book() {
        engine::Statics::ResetAll();
        engine::Log::SetQuiet(true);
        engine::AudioSystem::SetBackend(nullptr);
        engine::SettingsStore::SetInstance(nullptr);
        // The existence check short-circuits, so a missing file is not handed to the loader.
        ok = std::filesystem::exists(tracing_scenes::GlyphFile()) &&
             tracing_scenes::LoadGlyphBook(tracing_scenes::GlyphFile());
        RegisterTracingScenes();
        world = std::make_unique<engine::World>();
        world->scenes().LoadNow("Letterpath/Scenes/Main");
        world->StepFrames(2);
        engine::GameObject& chosen = world->CreateObject("Chosen");
        // selectedShape keeps a raw pointer to a component of this object, so the object has to
        // outlive the scene loads that follow.
        engine::DontDestroyOnLoad(&chosen);
        auto& t = chosen.AddComponent<Letterpath::TableShape>();
        t.ID = 15;  // o: one round path
        Letterpath::TableShape::selectedShape = &t;
        Letterpath::ShapesManager::shapesManagerReference = "LShapesManager";
    }
    void OpenGame() {
        world->scenes().LoadNow("Letterpath/Scenes/Game");
        world->StepFrames(3);
    }
    // Screen position of the point at t along the first path of the current shape. Call it only
    // after OpenGame: the manager, its shape and the main camera are used without null checks. The
    // manager is looked up on each call, so no pointer goes stale across a scene load.
    engine::Vec2 Screen(float t) {
        auto* gm = world->FindObjectOfType<Letterpath::GameManager>();
        const engine::Vec3 p = gm->shape->paths.front()->GuidePoint(t);
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    bool ok = false;
    std::unique_ptr<engine::World> world;
};

void BM_TracingFrameWhileTracingVsUntouched(benchmark::State& state) {
    Book b;
    if (!b.ok) {
        state.SkipWithError("no built tracing content");
        return;
    }
    b.OpenGame();
    Clock::duration idle{}, tracing{};
    for (auto _ : state) {
        // The two sums use their own clock readings, because the library reports one time per
        // benchmark and the ratio needs both halves separately.
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) b.world->Step();
        idle += Clock::now() - t0;
        state.PauseTiming();
        // The press lands on the start of the path and gets one untimed frame, so the tracing
        // block begins with the finger already down.
        const engine::Vec2 start = b.Screen(0);
        b.world->input().MouseMove(start);
        b.world->input().MouseDown(0, start);
        b.world->Step();
        state.ResumeTiming();
        t0 = Clock::now();
        // Round the ring and back, never far enough to complete it.
        for (int i = 0; i < kBlock; ++i) {
            // A triangle wave: i = 0 gives 0, i = 16 gives 0.2, i = 32 peaks at 0.4, i = 48 is
            // back at 0.2 and i = 63 ends at 0.0125.
            const float t = 0.4f * (1 - std::fabs(1 - 2 * static_cast<float>(i) / kBlock));
            b.world->input().MouseMove(b.Screen(t));
            b.world->Step();
        }
        tracing += Clock::now() - t0;
        state.PauseTiming();
        b.world->input().MouseUp(0, start);
        // Untimed frames after the release, so its after-effects do not run into the next idle
        // block.
        b.world->StepFrames(40);
        state.ResumeTiming();
    }
    // Each sum covers this many frames: 10 iterations make 640 idle and 640 tracing frames.
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    state.counters["idle_us"] = Seconds(idle) / frames * 1e6;
    state.counters["tracing_us"] = Seconds(tracing) / frames * 1e6;
    state.counters["ratio"] = Seconds(tracing) / Seconds(idle);
}

void BM_TracingAlbumTableVsGameFrame(benchmark::State& state) {
    Book b;
    if (!b.ok) {
        state.SkipWithError("no built tracing content");
        return;
    }
    Clock::duration table{}, frame{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        // The scene load is timed together with the table. From the second iteration on it starts
        // from the game scene left open by the previous one.
        b.world->scenes().LoadNow("Letterpath/Scenes/LowercaseAlbum");
        b.world->StepFrames(2);  // the table is built in the second frame
        table += Clock::now() - t0;
        state.PauseTiming();
        b.OpenGame();
        state.ResumeTiming();
        t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) b.world->Step();
        frame += Clock::now() - t0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["table_ms"] = Seconds(table) / n * 1e3;
    state.counters["frame_us"] = Seconds(frame) / (n * kBlock) * 1e6;
    // The iteration count cancels out, leaving one table build measured in game frames: equal sums
    // give 64.
    state.counters["ratio"] = Seconds(table) / (Seconds(frame) / kBlock);
}

}  // namespace

BENCHMARK(BM_TracingFrameWhileTracingVsUntouched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TracingAlbumTableVsGameFrame)->Unit(benchmark::kMillisecond);

#endif

// Kept outside the #if so that the program still has a main when the benchmarks are compiled out.
BENCHMARK_MAIN();
