/*
 * Builds small UI scenes, renders a frame and checks single pixels of it. The fixture's helpers
 * create canvases, rectangles and images, and tables of cases pair a scene-building function with
 * the probes it must satisfy. Layout is given from the bottom-left while probes count from the
 * top-left, so each expected position has its y flipped against the 240-pixel frame height. The
 * other tests go through several steps on one scene, moving a view or pressing a button between
 * frames, and immediate-mode GUI drawing is checked with its own top-left coordinates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SdlRenderFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/gui/GUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"

namespace sdl_test {
namespace {

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture2D> tex) {
    // The size is read before the texture pointer is moved into the sprite on the next line; after
    // that move tex is null.
    const Rect r{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    return Sprite::Create(std::move(tex), r);
}

// Runs OnGUI code every frame.
class GuiDrawer : public Component {
public:
    // Empty until a test sets it, which is why OnGUI checks it before calling.
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class SdlUiTest : public SdlRenderTest {
protected:
    // Every call creates another canvas, so scenes that need siblings on one canvas must keep the
    // returned reference.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& c = world().CreateUIObject(name).AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A rectangle in its parent's space from the parent's bottom-left corner: screen pixels from the
    // bottom-left on an unscaled overlay canvas.
    RectTransform& MakeRect(const std::string& name, Component& parent, Rect r) {
        auto& rt = *world().CreateUIObject(name, &parent.transform()).rectTransform();
        // With both anchors and the pivot on the parent's bottom-left corner, sizeDelta is the
        // plain size and the anchored position is the offset of the rectangle's own bottom-left
        // corner.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = r.size();
        rt.setAnchoredPosition(r.position());
        return rt;
    }
    Image& MakeImage(const std::string& name, Component& parent, Rect r, Color c = Color::white()) {
        auto& img = MakeRect(name, parent, r).gameObject().AddComponent<Image>();
        img.color = c;
        return img;
    }
};

// Overlay rectangles are given from the bottom-left; probes are from the top-left (y = 240 - height).
TEST_F(SdlUiTest, OverlayImagesFillTheirRectangle) {
    const Color green{0, 1, 0, 1};
    // Makes a 100 x 100 image in the screen's bottom-left corner, covering x 0..99 and rows
    // 140..239 from the top, and fills part of it.
    auto filled = [&](Image::FillMethod method, int origin, float amount) {
        auto& img = MakeImage("fill", MakeCanvas(), {0, 0, 100, 100}, green);
        img.type = Image::Type::Filled;
        img.fillMethod = method;
        // The meaning depends on the method: 0 starts at the left for a horizontal fill and at the
        // bottom for a radial one, and 1 starts at the top for a vertical one. A clockwise quarter
        // from the bottom therefore covers the bottom-left quadrant.
        img.fillOrigin = origin;
        img.fillAmount = amount;
    };
    const std::vector<SceneCase> cases = {
        {"plain colour",
         [&] {
             // Covers x 20..79 and rows 180..219 from the top. The black probes at row 178 and
             // column 82 sit just outside those edges.
             MakeImage("img", MakeCanvas(), {20, 20, 60, 40}, green);
         },
         {{50, 200, kGreen}, {22, 218, kGreen}, {50, 178, kBlack}, {82, 200, kBlack}}},
        {"sprite tinted",
         [&] {
             // The texture is white so that the image colour comes through the multiplication
             // unchanged.
             MakeImage("img", MakeCanvas(), {20, 20, 60, 40}, {1, 0, 0, 1}).sprite =
                 SpriteOf(Solid(8, 8, kWhite));
         },
         {{50, 200, kRed}}},
        {"half transparent",
         [&] {
             // Half of 255 over black is 127.5, which is expected to round up to 128.
             MakeImage("img", MakeCanvas(), {20, 20, 60, 40}, {0, 1, 0, 0.5f});
         },
         {{50, 200, {0, 128, 0, 255}}}},
        {"picture upright",
         [&] {
             MakeImage("img", MakeCanvas(), {0, 0, 100, 100}).sprite = SpriteOf(Quadrants());
         },
         {{20, 220, kBlue}, {80, 220, kGreen}, {50, 160, kRed}}},
        {"preserve aspect keeps the picture's shape",
         [&] {
             auto& img = MakeImage("img", MakeCanvas(), {20, 20, 60, 60}, green);
             img.sprite = SpriteOf(Solid(20, 10, kWhite));
             // A 20 x 10 picture in a 60 x 60 rectangle becomes 60 x 30. It rests on the pivot at
             // the bottom-left rather than in the middle, so it fills rows 190..219 and leaves row
             // 180 black.
             img.preserveAspect = true;
         },
         {{50, 205, kGreen}, {50, 180, kBlack}}},
        {"horizontal fill, half",
         [&] { filled(Image::FillMethod::Horizontal, 0, 0.5f); },
         {{25, 190, kGreen}, {75, 190, kBlack}}},
        {"vertical fill from the top, half",
         [&] { filled(Image::FillMethod::Vertical, 1, 0.5f); },
         {{50, 160, kGreen}, {50, 220, kBlack}}},
        {"radial quarter from the bottom, clockwise",
         [&] { filled(Image::FillMethod::Radial360, 0, 0.25f); },
         {{20, 220, kGreen}, {80, 220, kBlack}, {80, 160, kBlack}, {20, 160, kBlack}}},
        {"canvas scaler doubles units",
         [&] {
             auto& c = MakeCanvas();
             auto& scaler = c.gameObject().AddComponent<CanvasScaler>();
             // Ten units become twenty pixels: the image covers x 20..79 and rows 180..219, and
             // the black probes lie just beyond it.
             scaler.scaleFactor = 2;
             MakeImage("img", c, {10, 10, 30, 20}, green);
         },
         {{25, 215, kGreen}, {75, 185, kGreen}, {15, 225, kBlack}, {85, 200, kBlack}}},
        {"raw image shows its texture",
         [&] {
             auto& raw =
                 MakeRect("raw", MakeCanvas(), {0, 0, 100, 100}).gameObject().AddComponent<RawImage>();
             raw.texture = Quadrants();
         },
         {{20, 220, kBlue}, {80, 220, kGreen}, {50, 160, kRed}}},
        {"later sibling on top",
         [&] {
             auto& c = MakeCanvas();
             MakeImage("a", c, {0, 0, 100, 100}, {1, 0, 0, 1});
             // Overlaps the first image in x 50..99, so the probe at x 75 shows which of the two
             // is drawn last.
             MakeImage("b", c, {50, 0, 100, 100}, green);
         },
         {{25, 200, kRed}, {75, 200, kGreen}}},
        {"higher canvas order on top",
         [&] {
             // The canvas with the higher order is created first, so drawing in creation order
             // would leave green on top and fail.
             MakeImage("a", MakeCanvas("front", 1), {0, 0, 100, 100}, {1, 0, 0, 1});
             MakeImage("b", MakeCanvas("back", 0), {0, 0, 100, 100}, green);
         },
         {{50, 200, kRed}}},
        {"shadow beneath",
         [&] {
             auto& img = MakeImage("img", MakeCanvas(), {20, 20, 60, 40}, {1, 1, 1, 1});
             auto& s = img.gameObject().AddComponent<Shadow>();
             s.effectColor = {0, 0, 1, 1};
             // Positive y points up, so this moves the shadow four pixels right and four down, to
             // x 24..83 and rows 184..223. Only its right and bottom edges show past the image.
             s.effectDistance = {4, -4};
         },
         {{50, 200, kWhite}, {82, 222, kBlue}, {18, 198, kBlack}}},
        {"disabled image skipped",
         [&] {
             MakeImage("img", MakeCanvas(), {20, 20, 60, 40}, green).setEnabled(false);
         },
         {{50, 200, kBlack}}},
        {"inactive parent hides children",
         [&] {
             auto& c = MakeCanvas();
             auto& parent = MakeRect("parent", c, {0, 0, 320, 240});
             MakeImage("img", parent, {20, 20, 60, 40}, green);
             // The image itself stays enabled; it must vanish because its parent is inactive.
             parent.gameObject().SetActive(false);
         },
         {{50, 200, kBlack}}},
    };
    RunCases(cases);
}

TEST_F(SdlUiTest, CameraCanvasesSortAmongSpritesAndOverlaysGoOnTop) {
    // Puts a green canvas and a red 20 x 20 sprite in front of the same camera. Only the canvas
    // order differs between the two cases that use it, and it decides which one shows at the
    // middle of the frame.
    auto cameraCanvas = [&](int order) {
        Camera& cam = MakeCamera();
        auto& c = MakeCanvas("camCanvas", order);
        c.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        c.worldCamera = &cam;
        // The image sits on the canvas object itself and so fills the whole frame, which the probe
        // at (10, 10) relies on.
        auto& img = c.gameObject().AddComponent<Image>();
        img.color = {0, 1, 0, 1};
        MakeSprite("s", Solid(20, 20, kRed));
    };
    const std::vector<SceneCase> cases = {
        {"camera canvas behind a nearer sprite",
         [&] { cameraCanvas(0); },
         {{160, 120, kRed}, {10, 10, kGreen}}},
        {"camera canvas with a higher order in front", [&] { cameraCanvas(1); }, {{160, 120, kGreen}}},
        {"overlay above the scene",
         [&] {
             MakeCamera();
             MakeSprite("s", Solid(20, 20, kRed));
             // The same square as the sprite, x 150..169 and rows 110..129, so the overlay has to
             // hide it completely. The probe at x 148 is just outside both.
             MakeImage("img", MakeCanvas(), {150, 110, 20, 20}, {0, 0, 1, 1});
         },
         {{160, 120, kBlue}, {148, 120, kGrey}}},
    };
    RunCases(cases);
}

TEST_F(SdlUiTest, ScrollViewClipsItsContent) {
    auto& c = MakeCanvas();
    auto& view = MakeRect("view", c, {50, 50, 100, 100});
    auto& content = MakeRect("content", view, {0, 0, 300, 100});
    MakeImage("wide", content, {0, 0, 300, 100}, {0, 1, 0, 1});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    // No viewport is set, so the scroll view's own rectangle does the clipping. It spans x
    // 50..149, while the content would reach x 349.
    scroll.content = &content;
    Step();
    ExpectProbes({{60, 140, kGreen}, {148, 140, kGreen}, {170, 140, kBlack}, {250, 140, kBlack}});
}

// The clip belongs to the viewport further down, not to the scroll view's own object, and follows it.
TEST_F(SdlUiTest, ScrollViewClipsOnlyInsideItsViewportWhereverThatMoves) {
    auto& c = MakeCanvas();
    auto& view = MakeRect("view", c, {50, 50, 200, 100});
    auto& viewport = MakeRect("viewport", view, {0, 0, 100, 100});
    auto& content = MakeRect("content", viewport, {0, 0, 300, 100});
    MakeImage("wide", content, {0, 0, 300, 100}, {0, 1, 0, 1});
    // A sibling of the viewport, not a child of it. It spans x 160..199, beyond the viewport's
    // right edge at 150, and must still be drawn.
    MakeImage("label", view, {110, 0, 40, 50}, {1, 0, 0, 1});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    Step();
    ExpectProbes({{60, 140, kGreen}, {148, 140, kGreen}, {155, 120, kBlack}, {170, 170, kRed}});
    // Moves everything 30 pixels right: the viewport now spans x 80..179 and the label x 190..229.
    // A clip rectangle kept from the previous frame would fail at x 60 and 170.
    view.setAnchoredPosition({80, 50});
    Step();
    ExpectProbes({{60, 140, kBlack}, {170, 140, kGreen}, {185, 120, kBlack}, {200, 170, kRed}});
}

TEST_F(SdlUiTest, PressedButtonsShrinkAndDarkenDisabledOnesGreyOut) {
    EventSystem::Install(world());
    auto& c = MakeCanvas();
    // Sits on the same object as the image, so pressing tints that image. It covers x 100..199 and
    // rows 40..139 from the top.
    auto& button = MakeImage("button", c, {100, 100, 100, 100}).gameObject().AddComponent<Button>();
    MakeImage("icon", button, {30, 30, 40, 40});  // a picture on the button, not its target graphic
    Step();
    const std::vector<Probe> normal{{101, 100, kWhite}, {150, 90, kWhite}};
    ExpectProbes(normal);

    // Hits the middle of the button, which is also the middle of the icon. The touch stays down
    // over the next frame.
    input().TouchDown(0, {150, 150});
    Step();
    const Color32 pressed = Color{0.78f, 0.78f, 0.78f, 1}.to32();
    // The first two probes lie just inside the resting button's edges and turn black once it
    // shrinks. The other two stay covered and are darker, the icon included although it is a
    // child.
    ExpectProbes({{101, 100, kBlack}, {198, 138, kBlack}, {120, 90, pressed}, {150, 90, pressed}});

    input().TouchUp(0, {150, 150});
    Step();
    ExpectProbes(normal);

    // Half alpha gives 0.78 x 0.5 = 0.39 over black, and the icon on top adds 0.39 + 0.39 x 0.5 =
    // 0.585. The pixel at x 101 being painted also shows that the button is back to full size.
    button.interactable = false;
    Step();
    // 0.78 at half alpha: over black for the button, over the button for its picture.
    ExpectProbes({{101, 100, Color{0.39f, 0.39f, 0.39f, 1}.to32()},
                  {150, 90, Color{0.585f, 0.585f, 0.585f, 1}.to32()}});
}

TEST_F(SdlUiTest, GuiCommandsDrawFromTheTopLeft) {
    // One drawer serves all cases; each build function only replaces what it draws.
    auto& gui = world().CreateObject("gui").AddComponent<GuiDrawer>();
    auto quadrants = Quadrants();
    const std::vector<SceneCase> cases = {
        {"texture stretched into its rectangle",
         [&] { gui.draw = [&] {
                   // Rows count down from the top here, so the rectangle covers x 10..49 and rows
                   // 20..59. The picture still stands upright, with blue at its bottom-left.
                   GUI::DrawTexture({10, 20, 40, 40}, quadrants);
               }; },
         {{20, 55, kBlue}, {40, 55, kGreen}, {30, 25, kRed}, {30, 65, kBlack}, {55, 30, kBlack}}},
        {"tinted by GUI::color",
         [&] {
             gui.draw = [&] {
                 // Set inside the frame and not restored here. The slider in the next case expects
                 // untinted colours, so the tint must not carry over to later frames.
                 GUI::color = {0, 1, 0, 1};
                 GUI::DrawTexture({10, 20, 40, 40}, Solid(4, 4, kWhite));
             };
         },
         {{30, 40, kGreen}}},
        {"slider thumb is round",
         [&] { gui.draw = [&] {
                   // Value 0 puts the thumb at the left end, centred near (120, 120). The corner
                   // pixel (101, 101) would be light if the thumb were square; further right only
                   // the dark track shows.
                   GUI::HorizontalSlider({100, 100, 200, 40}, 0, 0, 1);
               }; },
         {{120, 120, {250, 250, 255, 255}}, {250, 120, {21, 21, 32, 255}}, {101, 101, kBlack}}},
    };
    // The world is not cleared between cases, because gui must stay valid for all of them.
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.build();
        Step();
        ExpectProbes(c.probes);
    }
}

}  // namespace
}  // namespace sdl_test
