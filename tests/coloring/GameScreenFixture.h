#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ColoringFixture.h"
#include "coloring/Brush.h"
#include "coloring/CameraDrag.h"
#include "coloring/CameraZoom.h"
#include "coloring/GameManager.h"
#include "coloring/Shape.h"
#include "coloring/ShapesCanvas.h"
#include "platform/core/Resources.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace coloring_test {

// The coloring screen as the album flow leaves it: a live store with one album, the picture
// container on a world-space canvas seen by the picture camera ("MiddleCamera"), and the screen
// with three brushes (red, blue, green), the label, the cursor and the pan and zoom pair.
// A picture object is 8 x 8 world units at the origin; at camera size 5 on 1280 x 720 that is
// 576 px square in the middle of the screen.
class GameScreenTest : public ColoringTest {
protected:
    static constexpr float kPictureUnits = 8;
    static constexpr const char* kPicturePrefab = "test/prefabs/Picture";

    void SetUp() override {
        ColoringTest::SetUp();
        host_ = std::make_shared<engine::RecordingHost>();
        engine::HostBridge::SetInstance(host_);
        engine::EventSystem::Install(world());
        RegisterPicturePrefab();
    }
    // A fresh world and class-level state; the host keeps its record.
    void Restart() {
        NewProcess();
        engine::HostBridge::SetInstance(host_);
        engine::EventSystem::Install(world());
        brushes.clear();
    }
    static void RegisterPicturePrefab() {
        engine::Resources::RegisterTemplate(kPicturePrefab, [](engine::World& w) {
            engine::GameObject& go = w.CreateUIObject("Picture");
            go.rectTransform()->sizeDelta = {kPictureUnits, kPictureUnits};
            go.AddComponent<engine::Image>();
            go.AddComponent<Tintery::Shape>();
            return &go;
        });
    }
    void TearDown() override {
        ColoringTest::TearDown();
        engine::HostBridge::SetInstance(nullptr);
    }

    // The store (picture sprites only; the container makes the painted copies) and the container.
    void OpenAlbum(const std::vector<std::shared_ptr<Texture2D>>& pictures, int lastSelectedShape = 0) {
        engine::GameObject& mainObj = world().CreateObject("MainCamera");
        mainObj.setTag("MainCamera");
        mainCamera = &mainObj.AddComponent<engine::Camera>();
        mainObj.transform().setPosition({0, 0, -10});
        middleCamera = &world().CreateObject("MiddleCamera").AddComponent<engine::Camera>();
        middleCamera->transform().setPosition({0, 0, -10});
        world().DontDestroyOnLoad(&middleCamera->gameObject());

        auto& manager = world().CreateObject("ShapesManager1(Clone)").AddComponent<Tintery::ShapesManager>();
        Tintery::ShapesManager::Album album;
        for (size_t i = 0; i < pictures.size(); ++i) {
            Tintery::ShapesManager::Shape shape;
            if (pictures[i]) {
                const auto& t = pictures[i];
                shape.sprite = engine::Sprite::Create(
                    t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())});
                shape.sprite->name = "picture" + std::to_string(i + 1);
            }
            album.shapes.push_back(std::move(shape));
        }
        album.lastSelectedShape = lastSelectedShape;
        manager.albums.push_back(std::move(album));
        Step();

        engine::GameObject& canvasObj = world().CreateUIObject("ShapesCanvas(Clone)");
        canvasObj.rectTransform()->sizeDelta = {10, 10};
        canvasObj.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
        container = &canvasObj.AddComponent<Tintery::ShapesCanvas>();
        container->shapesContainer = &canvasObj.transform();
        container->shapePrefab = engine::Resources::GetTemplate(kPicturePrefab);
        Step();
    }

    // The screen itself; its Start runs in the frame this steps.
    void BuildScreen(bool withDrag = true) {
        engine::GameObject& cursorObj = world().CreateObject("Cursor");
        cursorObj.transform().setLocalScale({0.6f, 0.6f, 1});
        cursorObj.AddComponent<engine::SpriteRenderer>();
        world().CreateObject("Shadow", &cursorObj.transform()).AddComponent<engine::SpriteRenderer>();

        engine::GameObject& ui = world().CreateUIObject("UI");
        ui.AddComponent<engine::Canvas>();
        // Controls along the left and right edges, clear of the picture.
        float y = 250;
        for (engine::Color c : {kRed.toColor(), kBlue.toColor(), kGreen.toColor()}) {
            engine::GameObject& b = world().CreateUIObject("Brush", &ui.transform());
            b.rectTransform()->sizeDelta = {80, 80};
            b.rectTransform()->setAnchoredPosition({-580, y});
            y -= 100;
            b.AddComponent<engine::Image>().sprite = engine::Sprite::Create(FromArt({"R"}), {0, 0, 1, 1});
            b.AddComponent<engine::Animator>();
            Tintery::Brush& brush = b.AddComponent<Tintery::Brush>();
            brush.value = c;
            brushes.push_back(&brush);
        }
        label = &world().CreateUIObject("ShapeOrder", &ui.transform()).AddComponent<engine::Text>();
        label->rectTransform()->setAnchoredPosition({560, 300});
        previousButton = world().CreateUIObject("PreviousButton", &ui.transform()).rectTransform();
        previousButton->setAnchoredPosition({-560, -300});

        if (withDrag) {
            engine::GameObject& controllers = world().CreateObject("Controllers");
            zoom = &controllers.AddComponent<Tintery::CameraZoom>();
            zoom->targetCamera = middleCamera.get();
            drag = &controllers.AddComponent<Tintery::CameraDrag>();
            drag->targetCamera = middleCamera.get();
        }

        arrow = engine::Sprite::Create(FromArt({"#"}), {0, 0, 1, 1});
        auto& gm = world().CreateObject("GameManager").AddComponent<Tintery::GameManager>();
        gm.cursor = &cursorObj;
        gm.arrowSprite = arrow;
        gm.shapeOrder = label.get();
        gm.currentBrush = brushes[0].get();
        gm.middleCamera = middleCamera.get();
        gm.pointerInShapeArea = true;
        screen = &gm;
        Step();
    }

    Tintery::ShapesManager::Album& album() { return store().albums.at(0); }
    engine::GameObject* PictureObject(int shape) {
        engine::Image* image = HistoryOf(0, shape).imageReference.get();
        return image ? &image->gameObject() : nullptr;
    }
    bool Shown(int shape) {
        engine::GameObject* go = PictureObject(shape);
        return go && go->activeSelf();
    }

    // Screen point over the middle of texture pixel (x, y) of a w x h picture.
    engine::Vec2 ScreenOf(float x, float y, int w, int h) const {
        const engine::Vec3 world{((x + 0.5f) / static_cast<float>(w) - 0.5f) * kPictureUnits,
                                 ((y + 0.5f) / static_cast<float>(h) - 0.5f) * kPictureUnits, 0};
        const engine::Vec3 s = middleCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A left click: press in one frame, release in the next; the fill runs in the frame after.
    void Click(engine::Vec2 p, int button = 0) {
        input().MouseMove(p);
        input().MouseDown(button, p);
        Step();
        input().MouseUp(button, p);
        Step();
    }

    std::shared_ptr<engine::RecordingHost> host_;
    engine::Ref<engine::Camera> mainCamera, middleCamera;
    engine::Ref<Tintery::ShapesCanvas> container;
    engine::Ref<Tintery::GameManager> screen;
    std::vector<engine::Ref<Tintery::Brush>> brushes;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::RectTransform> previousButton;
    engine::Ref<Tintery::CameraZoom> zoom;
    engine::Ref<Tintery::CameraDrag> drag;
    std::shared_ptr<engine::Sprite> arrow;
};

// Cells of one pixel each, walled off from each other: a w x h grid of white cells on black, cell
// (i, j) at texture pixel (2i + 1, 2j + 1).
inline std::shared_ptr<Texture2D> Cells(int columns, int rows) {
    std::vector<std::string> art(static_cast<size_t>(2 * rows + 1),
                                 std::string(static_cast<size_t>(2 * columns + 1), '#'));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            art[static_cast<size_t>(2 * j + 1)][static_cast<size_t>(2 * i + 1)] = '.';
    return FromArt(art);
}

}  // namespace coloring_test
