#include "app/DesktopApp.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <typeindex>

#include "app/AdSpaceStrip.h"
#include "app/AllScenes.h"
#include "coloring/OSCursorManager.h"
#include "app/SceneDump.h"
#include "app/ScriptPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/backends/sdl/OpenAlAudioBackend.h"
#include "platform/backends/sdl/SdlImageLoader.h"
#include "platform/backends/sdl/SdlPlatform.h"
#include "platform/backends/sdl/SdlRenderBackend.h"
#include "platform/backends/sdl/SndfileClipLoader.h"
#include "platform/backends/sdl/TtfLibrary.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/gui/GUI.h"
#include "platform/host/DesktopHost.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "shell/Config.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/ShellScenes.h"

namespace crayonix {
namespace {

namespace fs = std::filesystem;
using engine::Log;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Creating and filling an SDL texture of a menu picture takes about a millisecond.
constexpr int kUploadsPerFrame = 3;
// After this long a scene comes up whatever is still loading.
constexpr double kLongestHold = 3.0;

// With CRAYONIX_FRAME_TRACE=FILE, one line per presented frame for the start-up benchmark:
// "frame scene presented work", the wall clock (CLOCK_REALTIME, ns) when the frame was presented
// and the main thread's work on it from the start of the frame to the present: its processor time
// (ns), which other programs on a busy machine do not inflate.
class FrameTrace {
public:
    explicit FrameTrace(const char* path) : file_(path && *path ? std::fopen(path, "w") : nullptr) {}
    ~FrameTrace() {
        if (file_) std::fclose(file_);
    }
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;
    void Begin() { begun_ = Now(CLOCK_THREAD_CPUTIME_ID); }
    void Presented(int frame, const std::string& scene) {
        if (!file_) return;
        std::fprintf(file_, "%d %s %lld %lld\n", frame, scene.c_str(), Now(CLOCK_REALTIME),
                     Now(CLOCK_THREAD_CPUTIME_ID) - begun_);
    }

private:
    static long long Now(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }
    std::FILE* file_;
    long long begun_ = 0;
};

// One "level: text" line per message, whatever the text holds.
class LogFile {
public:
    explicit LogFile(const std::string& path) {
        if (path.empty()) return;
        file_ = std::fopen(path.c_str(), "w");
        if (!file_) {
            std::fprintf(stderr, "crayonix: cannot write the log file %s; logging to the terminal\n",
                         path.c_str());
            return;
        }
        std::FILE* f = file_;
        auto failed = std::make_shared<bool>(false);
        Log::SetSink([f, failed, path](engine::LogLevel level, std::string_view text) {
            std::string line;
            line.reserve(text.size());
            for (char c : text) {
                if (c == '\n')
                    line += "\\n";
                else if (c == '\r')
                    line += "\\r";
                else
                    line += c;
            }
            // A log that cannot be written (a full disk) is said once; the errors still reach the terminal.
            const bool written = std::fprintf(f, "%s: %s\n", Log::LevelName(level), line.c_str()) >= 0 &&
                                 std::fflush(f) == 0;
            if (!written && !*failed) {
                *failed = true;
                std::fprintf(stderr, "crayonix: cannot write the log file %s (%s); the rest of the log is lost\n",
                             path.c_str(), std::strerror(errno));
            }
            if (level == engine::LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.c_str());
        });
    }
    ~LogFile() {
        if (!file_) return;
        Log::SetSink({});
        std::fclose(file_);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    std::FILE* file_ = nullptr;
};

void OpenSettings(const fs::path& dataDir) {
    auto store = std::make_unique<engine::SettingsStore>();
    if (dataDir.empty()) {
        Log::Warning(
            "settings: no data directory (set --data-dir or HOME); nothing will be kept after this run");
    } else {
        const fs::path file = dataDir / "settings.db";
        if (store->Open(file))
            Log::Info("settings: " + file.string());
        else
            Log::Error("settings: cannot open " + file.string() + "; this run's changes will not be kept");
    }
    engine::SettingsStore::SetInstance(std::move(store));
    engine::Application::SetPersistentDataPath(dataDir.string());
}

}  // namespace

fs::path DesktopApp::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "crayonix";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "crayonix";
    return {};
}

fs::path DesktopApp::ContentDir() {
    std::error_code ec;
    // For an installed copy, and for tests that take files away.
    if (const char* env = std::getenv("CRAYONIX_CONTENT"); env && *env) return env;
#ifdef CRAYONIX_CONTENT_DIR
    if (fs::is_directory(CRAYONIX_CONTENT_DIR, ec)) return CRAYONIX_CONTENT_DIR;
#endif
    // A program moved away from its build tree looks beside itself.
    if (char* base = SDL_GetBasePath()) {
        fs::path beside = fs::path(base) / "content";
        SDL_free(base);
        if (fs::is_directory(beside, ec)) return beside;
    }
#ifdef CRAYONIX_CONTENT_DIR
    return CRAYONIX_CONTENT_DIR;
#else
    return "content";
#endif
}

std::string DesktopApp::FileUrl(const fs::path& folder) {
    std::error_code ec;
    fs::path abs = fs::absolute(folder, ec);
    if (ec) abs = folder;
    std::string url = "file://";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : abs.lexically_normal().generic_string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    if (url.back() != '/') url += '/';
    return url;
}

int DesktopApp::Run() {
    LogFile logFile(options_.logFile);
    return RunFrames();
}

int DesktopApp::RunFrames() {
    // The first frame's text needs the font library; it opens while the window and the scene do.
    engine::TtfLibrary::PreloadInBackground();
    const AppOptions& o = options_;

    std::optional<ScriptPlayer> script;
    if (!o.script.empty()) {
        ScriptParseResult parsed = ScriptPlayer::Load(o.script);
        if (!parsed.ok()) {
            if (parsed.errorLine > 0)
                std::fprintf(stderr, "crayonix: script %s %s\n", o.script.c_str(), parsed.error.c_str());
            else
                std::fprintf(stderr, "crayonix: %s\n", parsed.error.c_str());
            return 2;
        }
        script.emplace(std::move(parsed.events), o.mobile);
    }

    RegisterAllScenes();
    // Screens that draw their own cursor hide the system pointer.
    Tintery::OSCursorManager::showSystemPointer = [](bool visible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    };
    const std::string firstName = o.startScene.empty() ? kShellFirstScene : o.startScene;
    const auto first = engine::SceneManager::Resolve(firstName, "");
    if (!first) {
        std::string known;
        for (const auto& p : engine::SceneManager::RegisteredPaths()) known += "\n  " + p;
        std::fprintf(stderr, "crayonix: no scene named \"%s\"; the scenes are:%s\n", firstName.c_str(),
                     known.c_str());
        return 2;
    }

    const fs::path content = ContentDir();
    engine::SdlImageLoader::Install(content);
    // The splash's pictures decode on the workers while the settings and the window open; the scene
    // takes them over.
    if (firstName == kShellFirstScene)
        for (const char* picture : {shell_scenes::art::kBackground, shell_scenes::art::kLogo})
            engine::Resources::Prefetch<engine::Texture2D>(picture);
    OpenSettings(o.dataDir.empty() ? DefaultDataDir() : fs::path(o.dataDir));
    Log::Info("content: " + content.string());
    Config::SetDefaultHost(o.configHost.empty() ? FileUrl(content / "server") : o.configHost);

    engine::SdlPlatform platform;
    engine::SdlPlatformOptions po;
    po.width = o.width;
    po.height = o.height;
    po.fullscreen = o.fullscreen && !o.headless;
    po.headless = o.headless;
    if (!platform.Open(po)) {
        std::fprintf(stderr, "crayonix: could not open a window: %s\n", SDL_GetError());
        return 1;
    }
    // Headless runs must be repeatable, and a sound device would only slow them down.
    if (o.headless)
        engine::AudioSystem::SetBackend(std::make_unique<engine::NullAudioBackend>());
    else
        engine::AudioSystem::SetBackend(engine::OpenAlAudioBackend::OpenOrSilent());
    engine::SndfileClipLoader::Install(content);
    auto host = std::make_shared<engine::DesktopHost>(o.channel, o.configName);
    engine::HostBridge::SetInstance(host);

    engine::WorldOptions wo;
    wo.fixedStep = kFrameSeconds;
    if (o.seed) wo.seed = *o.seed;
    platform.OutputSize(wo.screenWidth, wo.screenHeight);
    // Scenes are laid out for 4:3 to 21:9, as phones lock landscape; other windows get bars.
    wo.minAspect = 4.f / 3.f;
    wo.maxAspect = 21.f / 9.f;
    if (!o.headless) wo.realClock = [] { return engine::SdlPlatform::Seconds(); };
    auto world = std::make_unique<engine::World>(wo);
    world->input().mobile = o.mobile;

    world->AddHook(engine::Phase::Input, [](engine::World&) { engine::HttpClient::Poll(); });
    engine::EventSystem::Install(*world);
    engine::GUI::Install(*world);
    engine::TweenSystem::Install(*world);
    engine::AudioSystem::Install(*world);
    auto renderer =
        std::make_shared<engine::SdlRenderBackend>(platform.renderer(), (content / "fonts").string());
    engine::SdlRenderBackend::Install(*world, renderer);
    AdSpaceStrip adSpace(platform.renderer(), (content / "fonts" / "ComicNeue-Bold.ttf").string());

    world->scenes().LoadNow(*first);
    // The first scene has what it shows. The shell's other pictures are decoded on worker threads once
    // its first frame is out (they would only compete with it) and turned into textures a few a frame,
    // so the next scene need not wait for them.
    std::deque<std::shared_ptr<engine::Texture2D>> toUpload;
    world->AddHook(engine::Phase::Input, [&toUpload, renderer](engine::World&) {
        engine::Resources::CollectPrefetched([&toUpload](std::type_index type, const std::shared_ptr<void>& asset) {
            if (type == typeid(engine::Texture2D))
                toUpload.push_back(std::static_pointer_cast<engine::Texture2D>(asset));
        });
        for (int i = 0; i < kUploadsPerFrame && !toUpload.empty(); ++i) {
            renderer->textures().Get(toUpload.front());
            toUpload.pop_front();
        }
    });
    if (!o.headless) {
        // A slow disk holds a scene change behind the old scene for a while rather than freezing the
        // window on the loads; headless runs keep their frame-exact order and wait in the load.
        engine::SceneManager::SetActivationGate([heldSince = -1.0]() mutable {
            if (engine::Resources::PrefetchesPending() == 0) {
                heldSince = -1;
                return true;
            }
            const double now = engine::SdlPlatform::Seconds();
            if (heldSince < 0) {
                heldSince = now;
                Log::Info("pictures are still loading; the next scene waits for them");
            }
            return now - heldSince > kLongestHold;
        });
    }
    FrameTrace trace(std::getenv("CRAYONIX_FRAME_TRACE"));

    int status = 0;
    auto screenshot = [&](const std::string& file) {
        if (renderer->SaveScreenshot(file)) return;
        Log::Error("screenshot: cannot write " + file);
        status = 1;
    };
    bool wasPaused = false;
    for (int frame = 1;; ++frame) {
        const double started = engine::SdlPlatform::Seconds();
        trace.Begin();
        platform.PumpEvents(*world);
        if (world->paused() != wasPaused) {
            wasPaused = world->paused();
            // The system may end a program in the background without warning.
            if (wasPaused) engine::SettingsStore::Instance().Save();
        }
        if (platform.quitRequested()) break;
        if (wasPaused) {
            --frame;
            SDL_Delay(20);
            continue;
        }
        if (script) script->QueueInput(frame, *world);
        world->Step();

        int w = 0, h = 0;
        platform.OutputSize(w, h);
        if (o.showAdSpace && host->bannerShown()) adSpace.Draw(w, h);

        bool quit = world->quitRequested();
        if (script) {
            for (const ScriptEvent& out : script->OutputsAt(frame)) {
                if (out.kind == ScriptEvent::Kind::Screenshot)
                    screenshot(out.file);
                else if (out.kind == ScriptEvent::Kind::Dump && !SceneDump::Write(*world, out.file))
                    status = 1;
                else if (out.kind == ScriptEvent::Kind::Quit)
                    quit = true;
            }
        }
        const bool lastFrame = (o.frames > 0 && frame >= o.frames) ||
                               (o.headless && o.frames == 0 && script && frame >= script->lastFrame());
        if ((quit || lastFrame) && !o.screenshot.empty()) screenshot(o.screenshot);
        SDL_RenderPresent(platform.renderer());
        trace.Presented(frame, world->scenes().GetActiveScene().path());
        // The menu starts a download; the network library opens meanwhile, once the first frame is out.
        if (frame == 1) {
            engine::SdlImageLoader::PrefetchFolder(content, "ui");
            engine::CurlLibrary::PreloadInBackground();
        }
        if (quit || lastFrame) break;

        if (!o.headless) {
            // Without vsync the loop would spin; hold it near 60 frames per second.
            const double spare = kFrameSeconds - (engine::SdlPlatform::Seconds() - started);
            if (spare > 0.002) SDL_Delay(static_cast<Uint32>(spare * 1000));
        }
    }

    engine::SettingsStore::Instance().Save();
    engine::SceneManager::SetActivationGate(nullptr);
    world.reset();
    engine::SettingsStore::Instance().Save();  // anything written while the last scene was torn down
    renderer.reset();
    engine::AudioSystem::SetBackend(nullptr);
    engine::HttpClient::Shutdown();
    engine::HostBridge::SetInstance(nullptr);
    return status;
}

}  // namespace crayonix
