// Per-frame cost of the piano with ten fingers on the keys, as a ratio to the same with no touch.
//
// "Touch and GUI" runs only the piano's per-frame touch handling and its GUI pass (what a finger
// adds to); "frame" runs whole World::Step frames, fingers sliding across the keys, with the 176
// voices refreshed on the silent audio backend. Both sides are timed in the same iterations.
//
// The piano lives in the area libraries: this program needs them linked (bench/CMakeLists.txt
// links only the engine unless CRAYONIX_BENCH_WITH_AREAS is defined beside them).
#include <benchmark/benchmark.h>

#if defined(CRAYONIX_BENCH_WITH_AREAS)

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "piano/PianoTouchScript.h"
#include "piano/scenes/PianoScenes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/gui/GUI.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/render/Texture2D.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;

struct Piano {
    Piano() {
        engine::Log::SetQuiet(true);
        engine::HostBridge::SetInstance(std::make_shared<engine::RecordingHost>());
        engine::AudioSystem::SetBackend(nullptr);
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "piano/instrument" + std::to_string(i);
            engine::Resources::Add<engine::AudioClip>(
                name, engine::AudioClip::FromSamples(name, std::vector<float>(3 * 44100), 1, 44100));
        }
        for (const char* name : {"header", "white_key", "white_key_down", "black_key", "black_key_down",
                                 "sustain_1", "sustain_2", "inst1_1", "inst1_2", "inst2_1", "inst2_2",
                                 "inst3_1", "inst3_2", "back", "slider_thumb"})
            engine::Resources::Add<engine::Texture2D>(std::string("piano/") + name,
                                                      std::make_shared<engine::Texture2D>(8, 8, name));
        world = std::make_unique<engine::World>();
        engine::AudioSystem::Install(*world);
        engine::GUI::Install(*world);
        RegisterPianoScenes();
        world->scenes().LoadNow(kPianoScene);
        world->StepFrames(2);
        piano = world->FindObjectOfType<PianoTouchScript>();
    }
    ~Piano() { engine::HostBridge::SetInstance(nullptr); }

    // Ten fingers on ten neighbouring white keys (lower halves), nudged by `dx` pixels.
    Vec2 Finger(int f, float dx) const { return {64.f + 128.f * static_cast<float>(f) + dx, 100.f}; }
    void FingersDown() {
        for (int f = 0; f < 10; ++f) world->input().TouchDown(f, Finger(f, 0));
        world->StepFrames(2);  // began, then held still
    }
    void FingersUp() {
        for (int f = 0; f < 10; ++f) world->input().TouchUp(f, Finger(f, 0));
        world->StepFrames(2);
    }
    void TouchAndGui() {
        engine::GUI::BeginPass();
        piano->Update();
        piano->OnGUI();
        benchmark::ClobberMemory();
    }

    std::unique_ptr<engine::World> world;
    PianoTouchScript* piano = nullptr;
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

constexpr int kBlock = 64;

// Per-frame costs of both sides and their ratio, as benchmark counters.
void Report(benchmark::State& state, Clock::duration none, Clock::duration ten) {
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    state.counters["none_us"] = Seconds(none) / frames * 1e6;
    state.counters["ten_us"] = Seconds(ten) / frames * 1e6;
    state.counters["ratio"] = Seconds(ten) / Seconds(none);
}

void BM_PianoTouchAndGuiTenFingersVsNone(benchmark::State& state) {
    Piano p;
    Clock::duration none{}, ten{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) p.TouchAndGui();
        none += Clock::now() - t0;
        state.PauseTiming();
        p.FingersDown();
        state.ResumeTiming();
        t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) p.TouchAndGui();
        ten += Clock::now() - t0;
        state.PauseTiming();
        p.FingersUp();
        state.ResumeTiming();
    }
    Report(state, none, ten);
}

void BM_PianoFrameTenSlidingFingersVsNone(benchmark::State& state) {
    Piano p;
    Clock::duration none{}, ten{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) p.world->Step();
        none += Clock::now() - t0;
        state.PauseTiming();
        p.FingersDown();
        state.ResumeTiming();
        t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) {
            // Back and forth across a key boundary, so keys are struck and let go as the fingers slide.
            const float dx = (i % 2 == 0) ? 96.f : 0.f;
            for (int f = 0; f < 10; ++f) p.world->input().TouchMove(f, p.Finger(f, dx));
            p.world->Step();
        }
        ten += Clock::now() - t0;
        state.PauseTiming();
        p.FingersUp();
        state.ResumeTiming();
    }
    Report(state, none, ten);
}

}  // namespace

BENCHMARK(BM_PianoTouchAndGuiTenFingersVsNone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PianoFrameTenSlidingFingersVsNone)->Unit(benchmark::kMillisecond);

#endif

BENCHMARK_MAIN();
