/*
 * Builds a complete drawing board in a test world and offers helpers that work it the way a user
 * would. SetUp creates the cameras, buttons, tools and thicknesses, connects them to the game
 * manager and runs one step, so a test body starts with a board that is ready to draw on. The
 * pointer helpers each pair a change of input with a step, and a stroke needs them in the order
 * press, moves, release. The fixture only borrows its raw pointers from the world, so a test that
 * destroys an object must not use its pointer afterwards.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "freedraw/DrawHistory.h"
#include "freedraw/DrawingContents.h"
#include "freedraw/FreeDrawGameManager.h"
#include "freedraw/FreeDrawTool.h"
#include "freedraw/FreeDrawToolContent.h"
#include "freedraw/FreeDrawUIEvents.h"
#include "freedraw/Line.h"
#include "freedraw/ThicknessSize.h"
#include "freedraw/scenes/FreeDrawScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace board_test {

using namespace Doodlery::Logic;
using engine::Vec2;
using engine::Vec3;

// A small board on a 1280 x 720 screen: the drawing camera of size 5 at the origin (72 px a unit,
// screen centre at world 0, 0), four tools (a dripping marker with four colors, a crayon without
// rounded edges with four colors, a stamp tool with five pictures, the hand), two thicknesses and
// the undo and redo buttons. The stroke and stamp templates are the app's own.
class BoardTest : public testing_support::TestWorld {
public:
    using TestWorld::input;
    using TestWorld::Step;

protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The templates have to be registered before the line and stamp prefabs are looked up by
        // path further down.
        freedraw_scenes::RegisterFreeDrawTemplates();
        engine::World& w = world();
        engine::GameObject& mainObj = w.CreateObject("MainCamera");
        mainObj.setTag("MainCamera");
        mainObj.AddComponent<engine::Camera>().orthographicSize = 5;
        drawCam = &w.CreateObject("DrawCamera").AddComponent<engine::Camera>();
        // The orthographic size is half the visible height, so 720 pixels cover 10 units. Screen()
        // relies on this and has to change along with it.
        drawCam->orthographicSize = 5;

        events = &w.CreateObject("FreeDrawUIEvents").AddComponent<FreeDrawUIEvents>();
        undo = &w.CreateUIObject("UndoButton").AddComponent<engine::Button>();
        redo = &w.CreateUIObject("RedoButton").AddComponent<engine::Button>();

        engine::GameObject& contentsObj = w.CreateUIObject("DrawingContents");
        contents = &contentsObj.AddComponent<DrawingContents>();
        // The history sits on the same object as the contents it belongs to.
        history = &contentsObj.AddComponent<DrawHistory>();

        cursor = &w.CreateObject("Cursor");
        cursor->AddComponent<engine::SpriteRenderer>();
        cursor->transform().setLocalScale({0.5f, 0.5f, 1});
        w.CreateObject("Shadow", &cursor->transform()).AddComponent<engine::SpriteRenderer>();

        engine::GameObject& parent = w.CreateUIObject("ToolContents");
        parent.AddComponent<engine::GridLayoutGroup>();

        // The tool flags are set right after creation, before the first step. Tests rely on the
        // differences: marker and crayon differ in rounded edges, which decides whether a tap
        // leaves a dot, and the hand has no contents at all.
        marker = &MakeTool("Marker", ToolFeature::Line, 4);
        marker->createPaintLines = true;
        crayon = &MakeTool("Crayon", ToolFeature::Line, 4);
        crayon->roundedEdges = false;
        stamp = &MakeTool("Stamper", ToolFeature::Stamp, 5);
        hand = &MakeTool("Hand", ToolFeature::Hand, 0);
        hand->useAsCursor = true;

        // The first value, 0.1, becomes the current thickness below, which is why strokes in the
        // tests are expected to be 0.1 wide.
        for (float value : {0.1f, 0.3f}) {
            engine::GameObject& t = w.CreateUIObject("Thickness");
            thicknessImages.push_back(&t.AddComponent<engine::Image>());
            thicknesses.push_back(&t.AddComponent<ThicknessSize>());
            thicknesses.back()->value = value;
        }

        // The manager comes last because it refers to nearly everything above, and its fields must
        // be filled in before the step that ends SetUp.
        gm = &w.CreateObject("FreeDrawGameManager").AddComponent<FreeDrawGameManager>();
        gm->cursor = cursor;
        gm->linePrefab = engine::Resources::GetTemplate("freedraw/prefabs/Line");
        gm->stampPrefab = engine::Resources::GetTemplate("freedraw/prefabs/Stamp");
        gm->toolContentsParent = &parent.transform();
        gm->currentTool = marker;
        gm->currentThickness = thicknesses[0];
        for (auto* image : thicknessImages) gm->thicknessSizeImages.emplace_back(image);
        gm->drawCamera = drawCam;
        gm->CurrentDrawingContents = contents;
        Step();  // Start
    }

    // A picture named after `name`, for contents and their images.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
        // Each call makes a new sprite from 4 x 4 = 16 blank pixels, so comparing sprite pointers
        // tells one picture from another although they look alike.
        auto sprite = engine::Sprite::Create(
            engine::Texture2D::FromPixels(4, 4, std::vector<engine::Color32>(16)), {0, 0, 4, 4});
        sprite->name = name;
        return sprite;
    }
    // Content i of a tool has the color (i / 10, 0.5, 1 - i / 10) into white.
    static engine::Color ContentColor(int i) {
        // Content 3, for example, has the color (0.3, 0.5, 0.7).
        return {static_cast<float>(i) / 10.f, 0.5f, 1 - static_cast<float>(i) / 10.f, 1};
    }

    // Creates a tool whose contents are templates rather than finished objects: a content comes
    // into being when its template function runs. MakeTool("Marker", ..., 4) prepares Marker0 to
    // Marker3, and a count of 0 leaves the tool without contents.
    FreeDrawTool& MakeTool(const std::string& name, ToolFeature feature, int contentCount) {
        engine::GameObject& go = world().CreateUIObject(name);
        go.AddComponent<engine::Image>().sprite = Picture(name);
        go.AddComponent<engine::Animator>();
        auto& tool = go.AddComponent<FreeDrawTool>();
        tool.feature = feature;
        for (int i = 0; i < contentCount; ++i) {
            const std::string contentName = name + std::to_string(i);
            // The name and the index are captured by value, because the function runs after this
            // loop has moved on or ended.
            tool.contentTemplates.push_back(
                engine::Template{contentName, [contentName, i](engine::World& w) {
                                     engine::GameObject& c = w.CreateUIObject(contentName);
                                     c.AddComponent<engine::Image>().sprite = Picture(contentName);
                                     c.AddComponent<engine::Button>();
                                     c.AddComponent<engine::Animator>();
                                     auto& content = c.AddComponent<FreeDrawToolContent>();
                                     content.gradientColor =
                                         engine::Gradient::TwoColor(ContentColor(i), engine::Color::white());
                                     return &c;
                                 }});
        }
        return tool;
    }

    // Screen pixels of world point (x, y) through the drawing camera at rest.
    static Vec2 Screen(float x, float y) { return {640 + 72 * x, 360 + 72 * y}; }

    // A press on the drawing area as the board's pointer handlers report it, then the button.
    void PressAt(Vec2 p) {
        // The manager is enabled before the step that sees the button go down. This is needed for
        // every press, as the end of a stroke switches the manager's interaction off again.
        events->OnDrawAreaClickDown();
        events->EnableGameManager();
        input().MouseDown(0, p);
        Step();
    }
    void MoveTo(Vec2 p) {
        input().MouseMove(p);
        Step();
    }
    void ReleaseAt(Vec2 p) {
        // The board hears of the release before the button goes up, and the step then handles both
        // in one frame.
        events->OnDrawAreaClickUp();
        input().MouseUp(0, p);
        Step();
    }
    // A desktop stroke through `path` (world units), one point a frame.
    void Draw(const std::vector<Vec2>& path) {
        // The path must hold at least one point, since front() and back() are undefined on an
        // empty vector. With a single point there are no moves, so the call is a tap.
        PressAt(Screen(path.front().x, path.front().y));
        for (size_t i = 1; i < path.size(); ++i) MoveTo(Screen(path[i].x, path[i].y));
        ReleaseAt(Screen(path.back().x, path.back().y));
    }
    // A shallow wave of five points around height y. With y = 1 it runs through 1, 1.5, 1, 0.5 and
    // 1, which is long enough to be kept even with the crayon, whose taps are discarded.
    void Stroke(float y = 0) { Draw({{-2, y}, {-1, y + 0.5f}, {0, y}, {1, y - 0.5f}, {2, y}}); }

    // A hidden object is not found: the result is null after an undo just as it is after a
    // destruction.
    engine::GameObject* Find(const std::string& name) { return world().Find(name); }
    engine::LineRenderer* Renderer(const std::string& name) {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<engine::LineRenderer>() : nullptr;
    }
    // Lists the children of the drawing contents in their order, leaving out those already marked
    // for destruction. It does not look at what a child is, so it suits tests that draw no
    // strokes.
    std::vector<engine::GameObject*> Stamps() {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < contents->transform().childCount(); ++i)
            if (auto* c = contents->transform().GetChild(i); c && !c->gameObject().destroyPending())
                out.push_back(&c->gameObject());
        return out;
    }

    engine::Camera* drawCam = nullptr;
    FreeDrawUIEvents* events = nullptr;
    engine::Button* undo = nullptr;
    engine::Button* redo = nullptr;
    DrawingContents* contents = nullptr;
    DrawHistory* history = nullptr;
    engine::GameObject* cursor = nullptr;
    FreeDrawTool* marker = nullptr;
    FreeDrawTool* crayon = nullptr;
    FreeDrawTool* stamp = nullptr;
    FreeDrawTool* hand = nullptr;
    // Entry i of this list and of the next one belong to the same thickness object.
    std::vector<engine::Image*> thicknessImages;
    std::vector<ThicknessSize*> thicknesses;
    FreeDrawGameManager* gm = nullptr;
};

}  // namespace board_test
