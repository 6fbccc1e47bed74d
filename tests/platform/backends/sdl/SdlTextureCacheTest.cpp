/*
 * Checks how edits to CPU-side textures reach their SDL copies. The tests change texels, mark
 * regions and call Apply, then step a frame and compare both the upload count and the visible
 * pixels. The same texture is often shown by the UI and by GUI code, which draws later in the
 * frame, so sharing one upload between users is covered too. The last test follows an SDL copy
 * until its texture is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "SdlRenderFixture.h"
#include "platform/core/RectTransform.h"
#include "platform/gui/GUI.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"

namespace sdl_test {
namespace {

// Draws the texture at x 200..263 and rows 10..73, then runs an optional callback that can change
// it after it has been drawn.
class GuiTexture : public Component {
public:
    std::shared_ptr<Texture2D> texture;
    std::function<void()> alsoOnGui;
    void OnGUI() override {
        GUI::DrawTexture({200, 10, 64, 64}, texture);
        if (alsoOnGui) alsoOnGui();
    }
};

class SdlTextureCacheTest : public SdlRenderTest {
protected:
    // Shows `tex` at one texel per pixel with its bottom-left corner at (x, y) from the screen's bottom-left.
    RawImage& Show(std::shared_ptr<Texture2D> tex, float x, float y) {
        // The first call creates the canvas and later ones share it.
        if (!canvas_) canvas_ = &world().CreateUIObject("Canvas").AddComponent<Canvas>();
        auto& rt = *world().CreateUIObject("raw", &canvas_->transform()).rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        // Uses the texture's size before the pointer is moved into the image below.
        rt.sizeDelta = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
        rt.setAnchoredPosition({x, y});
        auto& raw = rt.gameObject().AddComponent<RawImage>();
        raw.texture = std::move(tex);
        return raw;
    }
    // Not owned; the canvas component belongs to the world.
    Canvas* canvas_ = nullptr;
};

TEST_F(SdlTextureCacheTest, EditsGoUpOncePerFrameAndOnlyTheirRegion) {
    auto tex = Solid(64, 64, kWhite);
    Show(tex, 0, 0);
    Show(tex, 100, 0);  // drawn twice, and once more by the GUI
    world().CreateObject("gui").AddComponent<GuiTexture>().texture = tex;
    Step();
    // The first upload has already happened, so later checks compare against this count.
    const int before = tex->uploadCount();

    for (int y = 5; y < 10; ++y)
        for (int x = 5; x < 10; ++x) tex->SetPixel32(x, y, kRed);
    tex->MarkDirty(5, 5, 5, 5);
    tex->Apply();
    // A second region far from the first. Together with three Apply calls it must still end in a
    // single upload.
    tex->SetPixel32(50, 50, kBlue);
    tex->MarkDirty(50, 50, 1, 1);
    tex->Apply();
    tex->Apply();
    // The GUI copy starts at row 10, so texel (7, 7) appears there at row 10 + 63 - 7 = 66.
    Step();
    EXPECT_EQ(tex->uploadCount(), before + 1);
    EXPECT_FALSE(tex->dirty());
    // Texel (x, y) of the bottom-left-based texture is pixel (x, 239 - y) from the top.
    ExpectProbes({{7, 232, kRed}, {107, 232, kRed}, {50, 189, kBlue}, {30, 209, kWhite}, {207, 66, kRed}});

    // Frames without edits must not upload anything.
    Step(2);
    EXPECT_EQ(tex->uploadCount(), before + 1);
}

TEST_F(SdlTextureCacheTest, ASecondChangeInOneFrameWaitsForTheNextFrame) {
    auto tex = Solid(64, 64, kWhite);
    Show(tex, 0, 0);
    auto& gui = world().CreateObject("gui").AddComponent<GuiTexture>();
    gui.texture = tex;
    Step();
    const int before = tex->uploadCount();
    tex->SetPixel32(0, 0, kBlue);
    tex->Apply();
    gui.alsoOnGui = [&] {  // after the scene has sent the first change
        tex->SetPixel32(0, 63, kRed);
        tex->Apply();
        gui.alsoOnGui = nullptr;
    };
    Step();
    EXPECT_EQ(tex->uploadCount(), before + 1);
    // Texel (0, 63) is at row 239 - 63 = 176 and is still white, as the second change has to wait
    // a frame.
    ExpectProbes({{0, 239, kBlue}, {0, 176, kWhite}});
    Step();
    EXPECT_EQ(tex->uploadCount(), before + 2);
    ExpectProbes({{0, 239, kBlue}, {0, 176, kRed}});
}

TEST_F(SdlTextureCacheTest, TransparentTexelsBlendAfterAPartialUpload) {
    MakeCamera();
    auto tex = Solid(20, 20, kRed);
    MakeSprite("s", tex);
    Step();
    // The texture was fully opaque until now, so blending must also work once a partial upload
    // brings in transparency.
    tex->SetPixel32(2, 2, Color32{0, 0, 0, 0});
    tex->MarkDirty(2, 2, 1, 1);
    tex->Apply();
    Step();
    // Sprite texel (2, 2) is pixel (152, 127); the camera's grey shows through it.
    ExpectProbes({{152, 127, kGrey}, {155, 125, kRed}});
}

TEST_F(SdlTextureCacheTest, RenderTargetsShowTheirCpuPixels) {
    auto target = RenderTexture::Create(32, 32);
    target->Clear({0, 1, 0, 1});
    Show(target->sharedTexture(), 100, 100);
    Step();
    // Drawn after the target has been shown once, so the change must be sent again. The 8 x 8
    // square is at the bottom-left, rows 132..139 on screen.
    target->DrawTextureQuad(*Solid(4, 4, kRed), Rect{0, 0, 8, 8});
    Step();
    ExpectProbes({{102, 137, kRed}, {120, 119, kGreen}});
}

TEST_F(SdlTextureCacheTest, SdlCopiesGoWithTheirTextures) {
    auto tex = Solid(8, 8, kRed);
    RawImage& raw = Show(tex, 0, 0);
    Step();
    EXPECT_EQ(backend->textures().size(), 1u);
    // Ends the image's share of the texture and makes raw unusable. The test's own pointer goes
    // next, and only then can the following frame drop the SDL copy.
    world().DestroyImmediate(&raw.gameObject());
    tex.reset();
    Step();
    EXPECT_EQ(backend->textures().size(), 0u);
}

}  // namespace
}  // namespace sdl_test
