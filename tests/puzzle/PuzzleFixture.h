#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/TweenSystem.h"
#include "puzzle/ClassicCut.h"
#include "puzzle/GamePage.h"
#include "puzzle/LevelManager.h"
#include "puzzle/PuzzleModule.h"
#include "shell/Snapkit/Config.h"
#include "support/TestWorld.h"

namespace puzzle_test {

inline std::shared_ptr<engine::Sprite> SolidSprite(int w, int h, engine::Color32 c = {200, 80, 40, 255},
                                                   engine::Vec2 pivot = {0.5f, 0.5f}, const std::string& name = "") {
    auto tex = engine::Texture2D::FromPixels(w, h, std::vector<engine::Color32>(static_cast<size_t>(w * h), c));
    auto s = engine::Sprite::Create(tex, engine::Rect{0, 0, float(w), float(h)}, pivot, 100);
    s->name = name;
    return s;
}

// A 512 x 512 mask of `cols` x `rows` rectangular pieces inside a white frame of `frame` pixels,
// piece k in palette colour k.
inline std::shared_ptr<engine::Texture2D> GridMask(int cols, int rows, int frame = 16) {
    auto m = std::make_shared<engine::Texture2D>(512, 512);
    const auto& palette = ClassicCut::Palette();
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            if (x < frame || y < frame || x >= 512 - frame || y >= 512 - frame) {
                m->SetPixel32(x, y, {255, 255, 255, 255});
                continue;
            }
            const int c = (x - frame) * cols / (512 - 2 * frame), r = (y - frame) * rows / (512 - 2 * frame);
            m->SetPixel32(x, y, palette[static_cast<size_t>(r * cols + c)]);
        }
    return m;
}

inline std::shared_ptr<engine::Sprite> WholeSprite(std::shared_ptr<engine::Texture2D> t, const std::string& name) {
    auto s = engine::Sprite::Create(t, engine::Rect{0, 0, float(t->width()), float(t->height())});
    s->name = name;
    return s;
}

// A game page on a camera showing 1080 units of height (1.5 units a screen pixel at 1280 x 720),
// with the tray's anchors, a color-block album of figures of 2, 5 and 8 parts and a classic album
// of one 4-piece and one 9-piece level.
class PuzzleTest : public testing_support::TestWorld {
protected:
    static constexpr float kUnitsPerPixel = 1.5f;

    void SetUp() override {
        TestWorld::SetUp();
        engine::TweenSystem::Install(world());
        for (int n : {2, 5, 8}) RegisterFigure(n);
        auto pic = std::make_shared<engine::Texture2D>(512, 512);
        for (auto& p : pic->pixels()) p = {90, 160, 220, 255};
        engine::Resources::Add<engine::Sprite>("test/pic", WholeSprite(pic, "pic"));
        engine::Resources::Add<engine::Sprite>("test/Mask1", WholeSprite(GridMask(2, 2), "Mask1"));
        engine::Resources::Add<engine::Sprite>("test/Mask3", WholeSprite(GridMask(3, 3), "Mask3"));
    }

    static std::string FigurePath(int n) { return "test/figure" + std::to_string(n); }
    // Parts of 60 x 40 pixels side by side at scale 100 (one unit a pixel), 100 apart.
    static void RegisterFigure(int n) {
        engine::Resources::RegisterTemplate(FigurePath(n), [n](engine::World& w) -> engine::GameObject* {
            engine::GameObject& root = w.CreateObject("Figure");
            root.AddComponent<PuzzleModule>();
            for (int i = 0; i < n; ++i) {
                engine::GameObject& part = w.CreateObject("part" + std::to_string(i + 1), &root.transform());
                part.transform().setLocalPosition({float(i * 100 - 300), 0, 0});
                part.transform().setLocalScale({100, 100, 1});
                auto& sr = part.AddComponent<engine::SpriteRenderer>();
                sr.sprite = SolidSprite(60, 40);
                sr.sortingOrder = 40 + i;
                part.AddComponent<engine::BoxCollider2D>().FitToSprite(*sr.sprite);
            }
            return &root;
        });
    }

    void BuildPage(engine::World& w) {
        engine::GameObject& cam = w.CreateObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 540;
        w.CreateObject("back").transform().setPosition({-880, 460, 0});
        if (trayHeight > 0) {
            // A tray region with a rectangle, its left edge at x 300, reaching `trayHeight` down from y 300.
            engine::RectTransform& rt = *w.CreateUIObject("selectBg").rectTransform();
            rt.pivot = {0, 0.5f};
            rt.sizeDelta = {600, trayHeight};
            rt.transform().setPosition({300, 300 - trayHeight / 2, 0});
        } else {
            w.CreateObject("selectBg").transform().setPosition({300, 0, 0});
        }
        auto& catalogue = w.CreateObject("LevelManager").AddComponent<LevelManager>();
        AlbumCB blocks;
        for (int n : {2, 5, 8})
            blocks.Levels.push_back({"Figure" + std::to_string(n), {"test/pic"},
                                     engine::Resources::GetTemplate(FigurePath(n))});
        catalogue.ColorBlockAlbums = {blocks};
        catalogue.ClassicAlbums = {AlbumClassic{{{"Four", {"test/pic"}, {"test/Mask1"}},
                                                 {"Nine", {"test/pic"}, {"test/Mask3"}}}}};
        engine::GameObject& canvas = w.CreateObject("Canvas");
        auto& page = w.CreateObject("GamePage").AddComponent<GamePage>();
        page.Canvas = &canvas.transform();
        engine::GameObject& fx = w.CreateObject("particalEffect");
        fx.SetActive(false);
        page.particalEffect = &fx;
    }

    // Opens the game page on `level` (1-based) of the first theme in `mode`, and steps until the
    // tray is laid out.
    void Open(GameMode mode, int level) {
        Snapkit::Config::sharedConfig.GameMode = mode;
        Snapkit::Config::sharedConfig.CurrentLevel = level;
        LoadScene("GamePage", [this](engine::World& w) { BuildPage(w); });
        world().StepSeconds(mode == GameMode::ColorBlock ? 3.4 : 0.4);
    }

    // Height of the tray's region; 0: "selectBg" is a bare anchor without a rectangle.
    float trayHeight = 0;

    PuzzleModule& Engine() { return *PuzzleModule::Instance.get(); }
    GamePage& Page() { return *GamePage::instance.get(); }
    engine::GameObject& Part(int index) { return Engine().Parts[static_cast<size_t>(index)]->gameObject(); }

    // World point to screen pixels (bottom-left origin).
    static engine::Vec2 Screen(engine::Vec3 world) {
        return {640 + world.x / kUnitsPerPixel, 360 + world.y / kUnitsPerPixel};
    }
    // The centre of a part's drawn bounds, in screen pixels.
    engine::Vec2 ScreenCentre(engine::GameObject& go) {
        const engine::Rect r = go.GetComponent<engine::SpriteRenderer>()->worldBounds();
        return Screen({r.center().x, r.center().y, 0});
    }

    // Presses on `part`, drags it for a frame, puts it at `at` (world) and lets go.
    void DropAt(int part, engine::Vec3 at) {
        const engine::Vec2 p = ScreenCentre(Part(part));
        input().MouseDown(0, p);
        Step();
        input().MouseMove(p + engine::Vec2{5, 0});
        Step();
        Part(part).transform().setPosition(at);
        input().MouseUp(0, p);
        Step();
    }
    // Drops `part` exactly on its solved place.
    void Solve(int part) { DropAt(part, Engine().PartsPositions[static_cast<size_t>(part)]); }
};

}  // namespace puzzle_test
