/*
 * Draws small scenes through the SDL render backend and reads pixels back to see that sprites,
 * cameras, sorting and lines land where they should. Most tests are tables: a case builds its
 * scene, a Step draws it, and probes compare chosen pixels with a small tolerance per colour
 * channel, alpha left out. The scene is cleared between cases, so an object from one cannot hide a
 * fault in the next. Probes are mostly set just inside and just outside an expected edge, which
 * makes a shift of a few pixels show.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SdlRenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Shadow.h"

namespace sdl_test {
namespace {

// Blends as floating-point colours and rounds once at the end, giving the expected value at a
// fraction t of a gradient.
Color32 Lerp32(Color32 a, Color32 b, float t) {
    return Color::Lerp(a.toColor(), b.toColor(), t).to32();
}

using SdlSceneTest = SdlRenderTest;

// The test camera maps world (0,0) to pixel (160,120) and one unit to 100 pixels, y up.
TEST_F(SdlSceneTest, SpritesAppearWhereTheCameraMapsThem) {
    // World (x, y) lands on pixel (160 + 100x, 120 - 100y). The build functions run later, inside
    // RunCases, after the old scene is gone.
    const std::vector<SceneCase> cases = {
        {"centred",
         [&] {
             // 20 pixels around the centre cover 150 to 170 across and 110 to 130 down, so (151,
             // 111) is just inside and (172, 120) just outside.
             MakeCamera();
             MakeSprite("s", Solid(20, 20, kRed));
         },
         {{160, 120, kRed}, {151, 111, kRed}, {172, 120, kGrey}, {160, 132, kGrey}, {5, 5, kGrey}}},
        {"placed in world units",
         [&] {
             MakeCamera();
             MakeSprite("s", Solid(20, 20, kRed), {1, 0.5f, 0});
         },
         {{260, 70, kRed}, {160, 120, kGrey}}},
        {"camera moved",
         [&] {
             // With the camera at x = 1 the sprite is back in the middle, and the world's origin
             // moves to 160 - 100 = 60, where nothing stands.
             MakeCamera().transform().setPosition({1, 0, -10});
             MakeSprite("s", Solid(20, 20, kRed), {1, 0, 0});
         },
         {{160, 120, kRed}, {60, 120, kGrey}}},
        {"camera turned a quarter left",
         [&] {
             // Turning the camera left turns the picture right: a sprite 50 pixels to the right of
             // the centre shows up 50 pixels below it.
             MakeCamera().transform().setEulerAngles({0, 0, 90});
             MakeSprite("s", Solid(20, 20, kRed), {0.5f, 0, 0});
         },
         {{160, 170, kRed}, {210, 120, kGrey}}},
        {"viewport on the right half",
         [&] {
             // The viewport covers x from 160 to 320, so its centre is 240. The left half belongs
             // to no camera and stays black, not grey.
             MakeCamera().rect = {0.5f, 0, 0.5f, 1};
             MakeSprite("s", Solid(20, 20, kRed));
         },
         {{240, 120, kRed}, {200, 120, kGrey}, {80, 120, kBlack}}},
        {"pivot and pixels per unit",
         [&] {
             MakeCamera();
             auto& sr = MakeSprite("s", Solid(40, 20, kRed));
             // At 200 pixels per unit the 40 x 20 texture shrinks to 20 x 10 on screen. With the
             // pivot at its bottom-left corner it covers 160 to 180 across and 110 to 120 down.
             sr.sprite = Sprite::Create(sr.sprite->texture(), {0, 0, 40, 20}, {0, 0}, 200);
         },
         {{170, 115, kRed}, {150, 115, kGrey}, {170, 125, kGrey}, {183, 115, kGrey}}},
        {"rotated a quarter",
         [&] {
             // The bar now stands 40 tall and 10 wide; (178, 120) would be red if it still lay
             // flat.
             MakeCamera(), MakeSprite("s", Solid(40, 10, kRed)).transform().setEulerAngles({0, 0, 90});
         },
         {{160, 102, kRed}, {160, 138, kRed}, {178, 120, kGrey}}},
        {"rotated 45 degrees",
         [&] {
             // The corners reach 20 * sqrt(2), about 28 pixels, from the centre, so 25 to the
             // right is inside. (178, 102) lies in the unturned square but outside the diamond.
             MakeCamera(), MakeSprite("s", Solid(40, 40, kRed)).transform().setEulerAngles({0, 0, 45});
         },
         {{185, 120, kRed}, {160, 95, kRed}, {178, 102, kGrey}}},
        {"scaled unevenly",
         [&] {
             MakeCamera(), MakeSprite("s", Solid(20, 20, kRed)).transform().setLocalScale({3, 1, 1});
         },
         {{187, 120, kRed}, {133, 120, kRed}, {160, 133, kGrey}}},
        {"tinted half transparent",
         [&] {
             MakeCamera();
             // Half of the blue tint over grey 51: red and green give 0.5 * 51 = 25.5, so 26, and
             // blue gives 127.5 + 25.5 = 153.
             MakeSprite("s", Solid(20, 20, kWhite)).color = {0, 0, 1, 0.5f};
         },
         {{160, 120, {26, 26, 153, 255}}}},
        {"material colour tints",
         [&] {
             MakeCamera();
             auto& sr = MakeSprite("s", Solid(20, 20, kWhite));
             sr.material = std::make_shared<Material>();
             sr.material->setColor({0, 1, 0, 1});
         },
         {{160, 120, kGreen}}},
        {"picture upright",
         [&] { MakeCamera(), MakeSprite("s", Quadrants()); },
         {{154, 126, kBlue}, {166, 126, kGreen}, {160, 114, kRed}}},
        {"flipped in x",
         [&] { MakeCamera(), MakeSprite("s", Quadrants()).flipX = true; },
         {{154, 126, kGreen}, {166, 126, kBlue}, {160, 114, kRed}}},
        {"flipped in y",
         [&] { MakeCamera(), MakeSprite("s", Quadrants()).flipY = true; },
         {{154, 114, kBlue}, {166, 114, kGreen}, {160, 126, kRed}}},
        {"picture turned a quarter",
         [&] {
             // A quarter turn to the left takes the red top half to the left, the blue corner to
             // the bottom right and the green one to the top right.
             MakeCamera(), MakeSprite("s", Quadrants()).transform().setEulerAngles({0, 0, 90});
         },
         {{154, 120, kRed}, {166, 126, kBlue}, {166, 114, kGreen}}},
        {"shadow underneath",
         [&] {
             MakeCamera();
             auto& s = MakeSprite("s", Solid(20, 20, kRed)).gameObject().AddComponent<Shadow>();
             // Positive x is right and negative y is down. (173, 133) lies past the sprite's edges
             // at 170 and 130, so just the shadow can darken it: half of 51 is about 26.
             s.effectDistance = {5, -5};
         },
         {{160, 120, kRed}, {173, 133, {26, 26, 26, 255}}, {147, 107, kGrey}}},
        {"inactive object skipped",
         [&] { MakeCamera(), MakeSprite("s", Solid(20, 20, kRed)).gameObject().SetActive(false); },
         {{160, 120, kGrey}}},
        {"disabled renderer skipped",
         [&] { MakeCamera(), MakeSprite("s", Solid(20, 20, kRed)).setEnabled(false); },
         {{160, 120, kGrey}}},
        {"no camera, nothing but black", [&] { MakeSprite("s", Solid(20, 20, kRed)); }, {{160, 120, kBlack}}},
    };
    RunCases(cases);
}

TEST_F(SdlSceneTest, SortingDecidesWhichSpriteIsOnTop) {
    struct Case {
        const char* name;
        int redOrder, blueOrder;
        const char* blueLayer;
        Color32 top;
    };
    const Case cases[] = {
        {"later made on top", 0, 0, "Default", kBlue},
        {"higher order on top", 1, 0, "Default", kRed},
        {"front layer beats order", 5, 0, "Front", kBlue},
    };
    // Layers are listed from back to front, and must be known before a sprite names one. In the
    // last case "Front" wins although red has the higher order, 5 against 0.
    SortingLayer::SetLayers({"Default", "Front"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        MakeCamera();
        MakeSprite("red", Solid(20, 20, kRed)).sortingOrder = c.redOrder;
        auto& blue = MakeSprite("blue", Solid(20, 20, kBlue));
        blue.sortingOrder = c.blueOrder;
        blue.sortingLayerName = c.blueLayer;
        Step();
        EXPECT_EQ(At(160, 120), c.top);
    }
}

TEST_F(SdlSceneTest, CamerasDrawInDepthOrderAndClearTheirViewport) {
    auto& back = MakeCamera("back");
    back.depth = 0;
    MakeSprite("s", Solid(20, 20, kRed));
    auto& front = MakeCamera("front");
    front.depth = 1;
    // A quarter of 320 is 80 pixels, so this camera owns x from 0 to 80 with its centre at 40; 100
    // still shows the back camera's grey.
    front.rect = {0, 0, 0.25f, 1};
    front.backgroundColor = {0, 0, 1, 1};
    front.transform().setPosition({5, 0, -10});  // looking at nothing
    Step();
    ExpectProbes({{160, 120, kRed}, {40, 120, kBlue}, {100, 120, kGrey}});
    // Without clearing, the front camera draws over what the back one left.
    front.clearFlags = Camera::ClearFlags::Nothing;
    // Looking at the origin again, the front camera puts a second copy of the sprite at x = 40.
    // Grey at x = 10 shows that the blue clear is gone.
    front.transform().setPosition({0, 0, -10});
    Step();
    ExpectProbes({{40, 120, kRed}, {10, 120, kGrey}, {160, 120, kRed}});
}

// Huge textured triangles crash SDL's software rasteriser unless they are split first.
TEST_F(SdlSceneTest, HugeRotatedPicturesDrawWithoutCrashing) {
    struct Case {
        const char* name;
        int texSize;
        float orthoSize;
        float degrees;
    };
    // The first texture spans 1024 pixels on a 320 x 240 screen. In the second, 120 / 0.05 = 2400
    // pixels per unit blow 2.56 units up to 6144 pixels. The probes near two corners would catch a
    // piece lost in splitting.
    const Case cases[] = {{"screen-filling picture", 1024, 1.2f, 30}, {"close-up", 256, 0.05f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        MakeCamera().orthographicSize = c.orthoSize;
        MakeSprite("big", Solid(c.texSize, c.texSize, kRed)).transform().setEulerAngles({0, 0, c.degrees});
        Step();
        ExpectProbes({{160, 120, kRed}, {2, 2, kRed}, {317, 237, kRed}});
    }
}

TEST_F(SdlSceneTest, LinesDrawTheirMeshWithGradientCapsAndTextures) {
    // Left half red, right half blue, repeated or stretched along the line.
    auto stripes = Texture2D::FromPixels(8, 1, {kRed, kRed, kRed, kRed, kBlue, kBlue, kBlue, kBlue});
    // Point filtering keeps the edge between red and blue sharp; blending there would blur the
    // tiled probes.
    stripes->filterMode = Texture2D::FilterMode::Point;
    auto makeLine = [&](int caps) -> LineRenderer& {
        MakeCamera();
        auto& lr = world().CreateObject("line").AddComponent<LineRenderer>();
        // On screen the line runs from x = 60 to 260, and its width of 0.2 covers y from 110 to
        // 130.
        lr.SetPositions({{-1, 0, 0}, {1, 0, 0}});
        lr.startWidth = lr.endWidth = 0.2f;
        // Round caps add half the width, 10 pixels, at both ends. (266, 120) is then covered, but
        // (268, 110) is about 13 pixels from the line's end and stays grey.
        lr.numCapVertices = caps;
        return lr;
    };
    auto textured = [&](LineRenderer::LineTextureMode mode) {
        auto& lr = makeLine(0);
        lr.material = std::make_shared<Material>();
        lr.material->setMainTexture(stripes);
        // Stretched, one copy fills all 200 pixels, red up to 160 and blue after it. Tiled, a copy
        // takes one unit, 100 pixels, so the colour changes every 50.
        lr.textureMode = mode;
    };
    const std::vector<SceneCase> cases = {
        {"gradient along the line",
         [&] {
             // The fraction is (x - 60) / 200, so the probes at 70, 160 and 250 expect 0.05, 0.5
             // and 0.95.
             auto& lr = makeLine(0);
             lr.startColor = {1, 0, 0, 1};
             lr.endColor = {0, 0, 1, 1};
         },
         {{70, 120, Lerp32(kRed, kBlue, 0.05f)},
          {160, 112, Lerp32(kRed, kBlue, 0.5f)},
          {250, 120, Lerp32(kRed, kBlue, 0.95f)},
          {160, 107, kGrey},
          {266, 120, kGrey}}},
        {"round caps", [&] { makeLine(8); }, {{266, 120, kWhite}, {54, 120, kWhite}, {268, 110, kGrey}}},
        {"texture stretched",
         [&] { textured(LineRenderer::LineTextureMode::Stretch); },
         {{85, 120, kRed}, {135, 120, kRed}, {185, 120, kBlue}, {235, 120, kBlue}}},
        {"texture tiled per unit",
         [&] { textured(LineRenderer::LineTextureMode::Tile); },
         {{85, 120, kRed}, {135, 120, kBlue}, {185, 120, kRed}, {235, 120, kBlue}}},
    };
    RunCases(cases);
}

TEST_F(SdlSceneTest, ScreenshotIsThePngOfTheFrame) {
    MakeCamera();
    MakeSprite("s", Solid(20, 20, kRed));
    Step();
    const std::string path = (std::filesystem::temp_directory_path() / "sdl_render_shot.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded file may come in another pixel layout, so it is converted before its bytes are
    // read as Color32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kW);
    EXPECT_EQ(rgba->h, kH);
    auto px = [&](int x, int y) {
        // The pitch counts bytes and a Color32 has 4, so pitch / 4 is the step from one row to the
        // next in pixels.
        return static_cast<const Color32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    };
    EXPECT_EQ(px(160, 120), kRed);
    EXPECT_EQ(px(5, 5), kGrey);
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);

    // A folder that does not exist must give false and an error in the log, without ending the
    // program.
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(Log::Contains("cannot save screenshot", LogLevel::Error));
}

}  // namespace
}  // namespace sdl_test
