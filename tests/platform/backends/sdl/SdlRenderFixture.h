#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlRenderBackend.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgba(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a} << ")";
}
}  // namespace engine

namespace sdl_test {

using namespace engine;

inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kGreen{0, 255, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kBlack{0, 0, 0, 255};
inline constexpr Color32 kGrey{51, 51, 51, 255};  // the test camera's background

inline bool Near(Color32 a, Color32 b, int tol = 6) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

// Where Debian's fonts-comic-neue puts the faces; empty when it is not installed.
inline std::string SystemFontDir() {
    for (const char* dir : {"/usr/share/fonts/truetype/comic-neue", "/usr/share/fonts/opentype/comic-neue"})
        for (const char* f : {"ComicNeue-Bold.ttf", "ComicNeue-Bold.otf"})
            if (std::filesystem::exists(std::filesystem::path(dir) / f)) return dir;
    return {};
}

// 20x20: bottom-left quarter blue, bottom-right quarter green, top half red (rows run from the bottom).
inline std::shared_ptr<Texture2D> Quadrants() {
    std::vector<Color32> px(400);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            px[static_cast<size_t>(y * 20 + x)] = y >= 10 ? kRed : x < 10 ? kBlue : kGreen;
    auto t = Texture2D::FromPixels(20, 20, px);
    t->filterMode = Texture2D::FilterMode::Point;
    return t;
}

// A point to look at and the colour expected there.
struct Probe {
    int x, y;  // from the top-left
    Color32 expected;
};

// A 320x240 offscreen window with the software renderer and the backend installed on the test world.
class SdlRenderTest : public testing_support::TestWorld {
protected:
    static constexpr int kW = 320, kH = 240;

    WorldOptions options() override {
        WorldOptions o;
        o.screenWidth = kW;
        o.screenHeight = kH;
        return o;
    }
    virtual std::string fontDir() { return SystemFontDir(); }

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The software renderer needs no GL; loading the system's EGL only leaks memory at every start.
        setenv("SDL_VIDEO_EGL_DRIVER", "no-egl-for-software-rendering", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        TestWorld::SetUp();
        backend = std::make_shared<SdlRenderBackend>(renderer_, fontDir());
        SdlRenderBackend::Install(world(), backend);
    }
    void TearDown() override {
        // The world holds the backend, whose textures must go before the renderer.
        backend.reset();
        TestWorld::TearDown();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Orthographic camera showing 100 pixels per world unit, centred on the origin.
    Camera& MakeCamera(const std::string& name = "Camera") {
        auto& go = world().CreateObject(name);
        go.setTag("MainCamera");
        go.transform().setPosition({0, 0, -10});
        auto& cam = go.AddComponent<Camera>();
        cam.orthographicSize = kH / 200.f;
        cam.backgroundColor = Color{0.2f, 0.2f, 0.2f, 1};
        return cam;
    }
    static std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
        return Texture2D::FromPixels(w, h, std::vector<Color32>(static_cast<size_t>(w) * h, c));
    }
    // A sprite of `size` pixels at 100 pixels per unit, so on the test camera one texel is one pixel.
    SpriteRenderer& MakeSprite(const std::string& name, std::shared_ptr<Texture2D> tex, Vec3 pos = {}) {
        auto& go = world().CreateObject(name);
        go.transform().setPosition(pos);
        auto& sr = go.AddComponent<SpriteRenderer>();
        const Rect r{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        sr.sprite = Sprite::Create(std::move(tex), r);
        return sr;
    }

    // The drawn frame, rows from the top as in a screenshot.
    std::vector<Color32> ReadFrame() {
        std::vector<Color32> px(static_cast<size_t>(kW) * kH);
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4), 0);
        return px;
    }
    // Pixel at (x, y) counted from the top-left corner.
    Color32 At(int x, int y) {
        Color32 c{};
        SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, &c, 4), 0);
        return c;
    }
    // Pixels in the rectangle (top-left based) that differ from `background`.
    int CountNot(Color32 background, SDL_Rect r) {
        const std::vector<Color32> px = ReadFrame();
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (!Near(px[static_cast<size_t>(y) * kW + x], background, 10)) ++n;
        return n;
    }

    // One scene of a table: what to build and what must show.
    struct SceneCase {
        const char* name;
        std::function<void()> build;
        std::vector<Probe> probes;
    };
    // Builds, draws and checks each case in a fresh scene.
    void RunCases(const std::vector<SceneCase>& cases) {
        for (const SceneCase& c : cases) {
            SCOPED_TRACE(c.name);
            Clear();
            c.build();
            Step();
            ExpectProbes(c.probes);
        }
    }
    // Removes every object, so one test can run a table of scenes.
    void Clear() {
        for (GameObject* g : world().RootObjects()) world().DestroyImmediate(g);
    }
    void ExpectProbes(const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            const Color32 got = At(p.x, p.y);
            EXPECT_TRUE(Near(got, p.expected))
                << "at (" << p.x << "," << p.y << ") got " << got << ", want " << p.expected;
        }
    }

    SDL_Renderer* renderer() const { return renderer_; }

    std::shared_ptr<SdlRenderBackend> backend;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace sdl_test
