// One frame of every scene at 1280 x 720 (update and software drawing on the desktop renderer's
// offscreen window, then present), as ratios measured in the same iterations against:
//   - the same drawing done by plain SDL calls: the frame's draw calls are recorded from the renderer
//     and issued again directly, same textures at the same rectangles; the ratio is the engine's own
//     overhead (goal: under 1.2);
//   - a bare frame that only clears and presents.
// The scenes are the program's own with its content; each is reached as a child does, by tapping
// through from the menu. Once per scene the replay's picture is compared with the scene's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AllScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backends/sdl/SdlDrawBatch.h"
#include "platform/backends/sdl/SdlImageLoader.h"
#include "platform/backends/sdl/SdlPlatform.h"
#include "platform/backends/sdl/SdlRenderBackend.h"
#include "platform/backends/sdl/SndfileClipLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/gui/GUI.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SceneRow {
    const char* scene;             // registered path
    std::vector<const char*> way;  // buttons tapped from the menu; none: loaded by name
};

// One row per scene; a new activity adds its scenes with the taps that reach them.
const SceneRow kScenes[] = {
    {"Splash", {}},
    {"menu", {}},
    {"SelectAlbum", {"ColoringAButton"}},
    {"SelectAlbumB", {"ColoringBButton"}},
    {"Album", {"ColoringAButton", "Album1Button"}},
    {"AlbumB", {"ColoringBButton", "Album5Button"}},
    {"Game", {"ColoringAButton", "Album1Button", "Shape-1"}},
    {"PianoAsset/Scenes/PianoScene", {"PianoButton"}},
    {"FreeDraw/FreeDraw", {"FreeDrawButton"}},
    {"PaintPad/DrawPad", {"FingerPaintButton"}},
    {"PaintPad/DrawPadRT", {"PaintPadButton"}},
    {"ThemeSelectClassic", {"PuzzleMode1"}},
    {"ThemeSelect", {"PuzzleMode2"}},
    {"LevelSelect", {"PuzzleMode1", "Theme1"}},
    {"GamePage", {"PuzzleMode1", "Theme1", "Play"}},
    {"GamePage", {"PuzzleMode2", "Theme1", "Play"}},
    {"Vectory", {}},
    {"Letterpath/Scenes/Main", {"LettersButton"}},
    {"Letterpath/Scenes/LowercaseAlbum", {"LettersButton", "LowercaseButton"}},
    {"Letterpath/Scenes/Game", {"LettersButton", "LowercaseButton", "Shape-1"}},
};

constexpr int kWidth = 1280, kHeight = 720;

std::filesystem::path ContentDir() {
    if (const char* env = std::getenv("CRAYONIX_CONTENT"); env && *env) return env;
#ifdef CRAYONIX_CONTENT_DIR
    return CRAYONIX_CONTENT_DIR;
#else
    return "content";
#endif
}

// Issues recorded calls with nothing but SDL, as a program without the engine would.
void Replay(SDL_Renderer* r, const std::vector<engine::SdlDrawCall>& calls) {
    using Kind = engine::SdlDrawCall::Kind;
    for (const engine::SdlDrawCall& c : calls) {
        switch (c.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(r);
                break;
            case Kind::Clip:
                SDL_RenderSetClipRect(r, c.clipped ? &c.src : nullptr);
                break;
            case Kind::FillRect:
                SDL_SetRenderDrawBlendMode(r, c.blend);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(r, &c.dst);
                break;
            case Kind::Copy:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyExF(r, c.texture, &c.src, &c.dst, 0, nullptr, c.flip);
                break;
            case Kind::Geometry:
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(r, c.blend);
                }
                SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr,
                                   0);
                break;
        }
    }
}

std::vector<uint32_t> ReadPixels(SDL_Renderer* r) {
    std::vector<uint32_t> px(static_cast<size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
    return px;
}

// The desktop program's world and services on an offscreen window, with its scenes and content.
struct App {
    App() {
        // Makes the resource store now, so it is destroyed after this app, whose end unloads it.
        engine::Resources::UnloadAll();
        engine::Log::SetQuiet(true);
        engine::Statics::ResetAll();
        engine::AudioSystem::SetBackend(nullptr);
        engine::SettingsStore::SetInstance(std::make_unique<engine::SettingsStore>());
        crayonix::RegisterAllScenes();
        const std::filesystem::path content = ContentDir();
        engine::SdlImageLoader::Install(content);
        engine::SndfileClipLoader::Install(content);
        engine::SdlPlatformOptions po;
        po.width = kWidth;
        po.height = kHeight;
        po.headless = true;
        if (!platform.Open(po)) {
            std::fprintf(stderr, "SceneFrameBench: no offscreen window: %s\n", SDL_GetError());
            std::exit(1);
        }
        engine::WorldOptions wo;
        wo.screenWidth = kWidth;
        wo.screenHeight = kHeight;
        world = std::make_unique<engine::World>(wo);
        engine::EventSystem::Install(*world);
        engine::GUI::Install(*world);
        engine::TweenSystem::Install(*world);
        engine::AudioSystem::Install(*world);
        backend = std::make_shared<engine::SdlRenderBackend>(platform.renderer(), (content / "fonts").string());
        engine::SdlRenderBackend::Install(*world, backend);
    }
    ~App() {
        world.reset();
        backend.reset();
        engine::SettingsStore::SetInstance(nullptr);
        engine::Resources::UnloadAll();
    }

    const std::string& Scene() const { return world->activeScene().path(); }

    // As a child gets there; false when a tap found nothing or opened another scene.
    bool Reach(const SceneRow& row) {
        world->scenes().LoadNow(row.way.empty() ? row.scene : "menu");
        world->StepFrames(row.way.empty() ? 5 : 60);
        for (const char* button : row.way) {
            if (!Tap(button)) return false;
            world->StepSeconds(3);  // pauses, advertisement waits, the album's loading view
        }
        return Scene() == row.scene;
    }
    bool Tap(const std::string& name) {
        engine::GameObject* go = world->Find(name);
        if (!go || !go->rectTransform()) return false;
        engine::Vec3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        const engine::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        world->input().TouchDown(0, at);
        world->Step();
        world->input().TouchUp(0, at);
        world->Step();
        return true;
    }

    // One frame as the program shows it.
    double TimedFrame() {
        const auto t0 = Clock::now();
        world->Step();
        SDL_RenderPresent(platform.renderer());
        return Seconds(t0);
    }
    double TimedReplay(const std::vector<engine::SdlDrawCall>& calls) {
        const auto t0 = Clock::now();
        Replay(platform.renderer(), calls);
        SDL_RenderPresent(platform.renderer());
        return Seconds(t0);
    }
    double TimedBare() {
        const auto t0 = Clock::now();
        SDL_Renderer* r = platform.renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        return Seconds(t0);
    }
    // A frame whose draw calls are kept, shown; its textures live until the frame after next.
    void RecordedFrame(std::vector<engine::SdlDrawCall>& calls) {
        calls.clear();
        backend->batch().Record(&calls);
        world->Step();
        backend->batch().Record(nullptr);
        // SDL queues drawing until a present: the recorded frame is drawn here, not in a timed call.
        SDL_RenderPresent(platform.renderer());
    }
    static double Seconds(Clock::time_point t0) {
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }

    engine::SdlPlatform platform;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::SdlRenderBackend> backend;
};

App& TheApp() {
    static App app;
    return app;
}

void BM_SceneFrame(benchmark::State& state, const SceneRow* row) {
    App& app = TheApp();
    if (!app.Reach(*row)) {
        state.SkipWithError((std::string("cannot reach ") + row->scene + ", in " + app.Scene()).c_str());
        return;
    }
    std::vector<engine::SdlDrawCall> calls;
    // The replay draws what the scene drew: the same pixels, read before the present.
    calls.clear();
    app.backend->batch().Record(&calls);
    app.world->Step();
    app.backend->batch().Record(nullptr);
    const std::vector<uint32_t> drawn = ReadPixels(app.platform.renderer());
    Replay(app.platform.renderer(), calls);
    const std::vector<uint32_t> replayed = ReadPixels(app.platform.renderer());
    size_t differ = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != replayed[i];
    SDL_RenderPresent(app.platform.renderer());

    double scene = 0, replay = 0, bare = 0;
    size_t callCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The splash moves on by itself: back to it, untimed.
        if (app.Scene() != row->scene && !app.Reach(*row)) {
            state.SkipWithError("the scene left");
            break;
        }
        app.RecordedFrame(calls);
        callCount += calls.size();
        state.ResumeTiming();
        replay += app.TimedReplay(calls);
        scene += app.TimedFrame();
        bare += app.TimedBare();
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["scene_ms"] = scene * 1e3 / n;
    state.counters["replay_ms"] = replay * 1e3 / n;
    state.counters["bare_ms"] = bare * 1e3 / n;
    state.counters["scene/replay"] = replay > 0 ? scene / replay : 0;
    state.counters["scene/bare"] = bare > 0 ? scene / bare : 0;
    state.counters["calls"] = static_cast<double>(callCount) / n;
    state.counters["replay_px_differ"] = static_cast<double>(differ);
}

const bool kRegistered = [] {
    for (const SceneRow& row : kScenes) {
        // A scene reached two ways (the puzzle's two modes) is named by its first tap as well.
        std::string name = std::string("BM_SceneFrame/") + row.scene;
        const auto twins = std::count_if(std::begin(kScenes), std::end(kScenes),
                                         [&](const SceneRow& r) { return std::string(r.scene) == row.scene; });
        if (twins > 1 && !row.way.empty()) name += std::string("/") + row.way.front();
        benchmark::RegisterBenchmark(name.c_str(), BM_SceneFrame, &row)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
