// The coloring screen's cost, as ratios measured in the same iterations:
//   - one frame of the coloring screen (update and drawing at 1280 x 720) against one menu frame;
//   - building the album table of 12 pictures (its scene and first frame) against one coloring frame.
// Pictures are 1024 x 1024 line pages made in code. Built with CRAYONIX_BENCH_WITH_SDL (and linked
// with engine_sdl) the frames are drawn by the desktop's software renderer on an offscreen window;
// without it the renderer only builds its draw lists.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "FloodFillPictures.h"
#include "coloring/ShapesManager.h"
#include "coloring/UIEvents.h"
#include "coloring/scenes/ColoringArt.h"
#include "coloring/scenes/ColoringScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "shell/scenes/ShellScenes.h"
#ifdef CRAYONIX_BENCH_WITH_SDL
#include <SDL.h>

#include "platform/backends/sdl/SdlPlatform.h"
#include "platform/backends/sdl/SdlRenderBackend.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

// A world on the app's scenes with album 1 open; it switches between the menu, the table and the
// coloring screen.
struct App {
    App() {
        engine::Log::SetQuiet(true);
        engine::Statics::ResetAll();
        engine::AudioSystem::SetBackend(nullptr);
        engine::SettingsStore::SetInstance(std::make_unique<engine::SettingsStore>());
        const bench_pictures::Page page = bench_pictures::ColoringPage(1024);
        for (int i = 1; i <= coloring_scenes::kPicturesPerAlbum; ++i) {
            auto tex = engine::Texture2D::FromPixels(1024, 1024, page.picture.pixels);
            engine::Resources::Add<engine::Sprite>(coloring_scenes::art::AlbumPicture(1, i),
                                                   engine::Sprite::Create(tex, {0, 0, 1024, 1024}));
        }
        RegisterColoringScenes();
        RegisterShellScenes();
        engine::WorldOptions wo;
        wo.screenWidth = 1280;
        wo.screenHeight = 720;
        world = std::make_unique<engine::World>(wo);
        engine::EventSystem::Install(*world);
#ifdef CRAYONIX_BENCH_WITH_SDL
        engine::SdlPlatformOptions po;
        po.width = 1280;
        po.height = 720;
        po.headless = true;
        platform.Open(po);
        engine::SdlRenderBackend::Install(
            *world, std::make_shared<engine::SdlRenderBackend>(platform.renderer(), std::string()));
#else
        engine::InstallRenderer(*world, std::make_shared<engine::HeadlessRenderBackend>());
#endif
        Show("SelectAlbum");
        Tintery::UIEvents::instance->LoadAlbumScene(1);
        world->StepSeconds(3);  // the table shows after its pause
        Show("Game");
    }
    ~App() {
        world.reset();
        engine::SettingsStore::SetInstance(nullptr);
        engine::Resources::UnloadAll();
    }
    // Loads a scene and steps past its first two frames.
    void Show(const std::string& scene) {
        world->scenes().LoadNow(scene);
        world->StepFrames(2);
    }
    // One frame, drawn to the end: SDL batches draw calls until it is flushed.
    void Frame() {
        world->Step();
#ifdef CRAYONIX_BENCH_WITH_SDL
        SDL_RenderFlush(platform.renderer());
#endif
    }
    double TimeStep() {
        const auto t0 = Clock::now();
        Frame();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
#ifdef CRAYONIX_BENCH_WITH_SDL
    engine::SdlPlatform platform;
#endif
    std::unique_ptr<engine::World> world;
};

void BM_ColoringFrameVsMenuFrame(benchmark::State& state) {
    App app;
    double coloring = 0, menu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.Show("menu");
        state.ResumeTiming();
        menu += app.TimeStep();
        state.PauseTiming();
        app.Show("Game");
        state.ResumeTiming();
        coloring += app.TimeStep();
    }
    state.counters["coloring_ms"] = coloring * 1e3 / static_cast<double>(state.iterations());
    state.counters["menu_ms"] = menu * 1e3 / static_cast<double>(state.iterations());
    state.counters["coloring/menu"] = coloring / menu;
}

void BM_AlbumTableBuildVsColoringFrame(benchmark::State& state) {
    App app;
    double table = 0, coloring = 0;
    for (auto _ : state) {
        // The table: its scene, then its first frame, where the 12 tiles and the pager are made.
        auto t0 = Clock::now();
        app.world->scenes().LoadNow("Album");
        app.Frame();
        table += std::chrono::duration<double>(Clock::now() - t0).count();
        state.PauseTiming();
        app.Show("Game");
        state.ResumeTiming();
        coloring += app.TimeStep();
    }
    state.counters["table_ms"] = table * 1e3 / static_cast<double>(state.iterations());
    state.counters["coloring_ms"] = coloring * 1e3 / static_cast<double>(state.iterations());
    state.counters["table/coloring"] = table / coloring;
}

BENCHMARK(BM_ColoringFrameVsMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AlbumTableBuildVsColoringFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
