/*
 * Draws into off-screen SDL targets through fill, brush and copy calls, then compares the
 * resulting pixels with expected ones. The tests get a concrete target from the backend's factory,
 * paint a known background and draw over it. Most then read the target back directly; the last one
 * shows the target through a sprite's material and probes the finished frame instead.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "SdlRenderFixture.h"
#include "platform/backends/sdl/SdlRenderTarget.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace sdl_test {
namespace {

class SdlRenderTargetTest : public SdlRenderTest {
protected:
    // The factory returns the base type, and the cast gives Read access to the SDL texture. A
    // failed cast only records a failure here, so callers assert the pointer before using it.
    std::shared_ptr<SdlRenderTarget> Target(int w, int h) {
        auto t = std::dynamic_pointer_cast<SdlRenderTarget>(RenderTarget::Create(w, h, "canvas"));
        EXPECT_NE(t, nullptr) << "the backend makes SDL targets";
        return t;
    }
    void Fill(RenderTarget& t, Color c) {
        Material fill(Shader::Fill().name());
        fill.SetVector("initialValue", {c.r, c.g, c.b, c.a});
        t.Blit(fill);
    }
    // White, opaque in the middle, fading to nothing at the rim.
    static std::shared_ptr<Texture2D> SoftBrush() {
        auto tex = std::make_shared<Texture2D>(32, 32, "brush");
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The centre lies between texels at 15.5. Texel (15, 15) is 0.71 away and gets
                // alpha 243, while a corner is 21.9 away, goes negative and is clamped to 0.
                const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
                tex->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(std::clamp(1 - d / 16, 0.f, 1.f) * 255)});
            }
        return tex;
    }
    // The target's pixels, rows from the top.
    std::vector<Color32> Read(const SdlRenderTarget& t) {
        std::vector<Color32> px(static_cast<size_t>(t.width() * t.height()));
        // SDL reads from the current render target, so the target is switched for the read and put
        // back afterwards; otherwise later drawing would land in this texture.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer());
        SDL_SetRenderTarget(renderer(), t.drawTexture().texture);
        EXPECT_EQ(SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), t.width() * 4), 0);
        SDL_SetRenderTarget(renderer(), previous);
        return px;
    }
};

TEST_F(SdlRenderTargetTest, FillsAndTintedBrushStampsLandWhereTheTopLeftRectangleSays) {
    auto t = Target(40, 30);
    ASSERT_TRUE(t);
    Fill(*t, Color::white());
    Material brush(Shader::TintedBrush().name());
    brush.setMainTexture(Solid(2, 2, kWhite));
    brush.setColor({1, 0, 0, 1});
    t->DrawTexture({4, 2, 6, 6}, brush);
    const std::vector<Color32> px = Read(*t);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(px[static_cast<size_t>(y * 40 + x)], x >= 4 && x < 10 && y >= 2 && y < 8 ? kRed : kWhite)
                << x << "," << y;
}

TEST_F(SdlRenderTargetTest, ASoftBrushInTheCanvasColorLeavesTheCanvasAsItWas) {
    auto t = Target(64, 64);
    ASSERT_TRUE(t);
    Fill(*t, Color::white());
    Material brush(Shader::TintedBrush().name());
    brush.setMainTexture(SoftBrush());
    brush.setColor(Color::white());
    // Forty overlapping stamps, each half a pixel further right, let small blending errors add up.
    // A white brush on white may drift by one step at most.
    for (int i = 0; i < 40; ++i) t->DrawTexture({10.f + static_cast<float>(i) * 0.5f, 20, 24, 24}, brush);
    for (const Color32& c : Read(*t)) ASSERT_TRUE(Near(c, kWhite, 1)) << c;
}

TEST_F(SdlRenderTargetTest, CopiesAreExactAndKeepTheirPixelsWhenTheSourceChanges) {
    auto canvas = Target(16, 16), snapshot = Target(16, 16), other = Target(8, 8);
    ASSERT_TRUE(canvas && snapshot && other);
    Fill(*canvas, {0.2f, 0.4f, 0.6f, 1});
    snapshot->CopyFrom(*canvas);
    // Read after the copy but before the canvas turns black, so a snapshot that shared pixels with
    // its source would fail the comparison.
    const std::vector<Color32> kept = Read(*canvas);
    Fill(*canvas, Color::black());
    EXPECT_EQ(Read(*snapshot), kept);
    other->CopyFrom(*canvas);  // another size: refused with a warning
    EXPECT_TRUE(Logged("cannot copy"));
}

TEST_F(SdlRenderTargetTest, ASpriteWhoseMaterialHoldsATargetShowsItsPixels) {
    MakeCamera();
    auto t = Target(40, 40);
    ASSERT_TRUE(t);
    Fill(*t, Color::white());
    Material brush(Shader::TintedBrush().name());
    brush.setMainTexture(Solid(1, 1, kWhite));
    brush.setColor({0, 0, 1, 1});
    t->DrawTexture({0, 0, 20, 20}, brush);  // the top-left quarter
    auto& quad = world().CreateObject("Pad").AddComponent<SpriteRenderer>();
    // The sprite has no texture of its own and only gives the quad its size; the pixels come from
    // the material's _MainTex slot.
    quad.sprite = Sprite::Create(nullptr, Rect{0, 0, 40, 40});
    quad.material = std::make_shared<Material>();
    quad.material->SetRenderTarget("_MainTex", t);
    Step();
    // The 40-pixel quad sits in the middle of the 320 x 240 frame.
    ExpectProbes({{145, 105, kBlue}, {175, 135, kWhite}, {165, 105, kWhite}, {145, 135, kWhite}, {10, 10, kGrey}});
}

}  // namespace
}  // namespace sdl_test
