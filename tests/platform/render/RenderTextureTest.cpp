/*
 * Exercises drawing into a RenderTexture on the CPU side: blending, quad placement, scaling,
 * copying and reading back, plus the property store of Material. Most drawing tests use a texture
 * of two known colours and compare the target as rows of letters, listed from the bottom row up.
 * Point filtering is chosen where texels are stretched, so that the colours stay exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class RenderTarget : public testing_support::TestWorld {};

constexpr Color32 kA{10, 20, 30, 255};
constexpr Color32 kB{200, 100, 50, 255};

// Rows from the bottom, as strings of letters: '.' transparent, 'a'/'b' the two colours above.
std::vector<std::string> Rows(const RenderTexture& rt) {
    std::vector<std::string> rows;
    for (int y = 0; y < rt.height(); ++y) {
        std::string row;
        for (int x = 0; x < rt.width(); ++x) {
            Color32 c = rt.GetPixel32(x, y);
            // Any other colour becomes '?', so a pixel that was filtered or blended by mistake
            // fails the comparison visibly.
            row += c == kA ? 'a' : c == kB ? 'b' : c == Color32{} ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(RenderTarget, BlendIsStraightAlphaSourceOver) {
    struct Case {
        const char* name;
        Color32 dst;
        Color src;
        Color32 expected;
    };
    // Colours are weighted by alpha and divided by the resulting alpha. For red over blue, both at
    // alpha 128 (0.502), the result alpha is 0.502 + 0.502 * 0.498 = 0.752, or 192. Red is 255 *
    // 0.502 / 0.752 = 170 and blue gets the remaining 85.
    const Case cases[] = {
        {"half red over white",
         {255, 255, 255, 255},
         Color32{255, 0, 0, 128}.toColor(),
         {255, 127, 127, 255}},
        // Straight alpha keeps the colour of a lone translucent stroke instead of darkening it.
        {"onto transparent", {0, 0, 0, 0}, Color32{10, 20, 30, 128}.toColor(), {10, 20, 30, 128}},
        {"translucent over translucent",
         {0, 0, 255, 128},
         Color32{255, 0, 0, 128}.toColor(),
         {170, 0, 85, 192}},
        {"opaque replaces", {1, 2, 3, 4}, kB.toColor(), kB},
        {"transparent leaves", {1, 2, 3, 4}, {1, 1, 1, 0}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenderTexture::BlendOver(c.dst, c.src), c.expected);
    }
}

TEST_F(RenderTarget, QuadDrawPlacesTintsAndMirrors) {
    auto tex = Texture2D::FromPixels(2, 1, {kA, kB});
    tex->filterMode = Texture2D::FilterMode::Point;
    RenderTexture rt(4, 3);

    rt.DrawTextureQuad(*tex, {1, 1, 2, 1});
    EXPECT_EQ(Rows(rt), (std::vector<std::string>{"....", ".ab.", "...."}));
    EXPECT_EQ(rt.texture().dirtyRect(), (Rect{1, 1, 2, 1}));

    rt.Clear(Color::clear());
    // A negative width starts at x = 4 and runs left to 0, so each texel covers two columns and
    // their order is reversed.
    rt.DrawTextureQuad(*tex, {4, 0, -4, 1}, nullptr, Color::white());  // mirrored and stretched
    // The first texel falls on x = -1 and is clipped; only the second lands, in column 0 of the
    // top row.
    rt.DrawTextureQuad(*tex, {-1, 2, 2, 1}, nullptr, Color::white());  // hangs off the left edge
    EXPECT_EQ(Rows(rt), (std::vector<std::string>{"bbaa", "....", "b..."}));

    // Tint and material colour multiply the texture before blending.
    auto white = Texture2D::FromPixels(1, 1, {{255, 255, 255, 255}});
    RenderTexture dst(1, 1);
    dst.Clear(Color::black());
    Material mat("Sprites/Default");
    mat.setColor({0, 1, 1, 1});
    // The product of texture, material and tint is (0, 0.4, 1) at alpha 0.5. Over opaque black
    // that gives green 0.4 * 0.5 * 255 = 51 and blue 127.5, rounded to 128.
    dst.DrawTextureQuad(*white, {0, 0, 1, 1}, &mat, {1, 0.4f, 1, 0.5f});
    EXPECT_EQ(dst.GetPixel32(0, 0), (Color32{0, 51, 128, 255}));
}

TEST_F(RenderTarget, BlitScalesAndCopyNeedsMatchingSizes) {
    auto tex = Texture2D::FromPixels(2, 1, {kA, kB});
    tex->filterMode = Texture2D::FilterMode::Point;
    RenderTexture big(4, 2);
    RenderTexture::Blit(*tex, big);
    EXPECT_EQ(Rows(big), (std::vector<std::string>{"aabb", "aabb"}));

    // Same size with bilinear filtering must stay lossless.
    tex->filterMode = Texture2D::FilterMode::Bilinear;
    // At equal sizes each sample falls on a texel centre, so the neighbours should get no weight.
    RenderTexture same(2, 1);
    RenderTexture::Blit(*tex, same);
    EXPECT_EQ(Rows(same), (std::vector<std::string>{"ab"}));

    Texture2D out(2, 1);
    EXPECT_TRUE(RenderTexture::Copy(same, out));
    EXPECT_EQ(out.GetPixel32(1, 0), kB);
    Texture2D wrong(3, 1);
    // A refused copy must leave the destination untouched, not fill the part that overlaps.
    EXPECT_FALSE(RenderTexture::Copy(same, wrong));
    EXPECT_EQ(wrong.GetPixel32(0, 0), Color32{});
    EXPECT_TRUE(Log::Contains("size mismatch", LogLevel::Warning));
}

TEST_F(RenderTarget, ReadPixelsCopiesARegionFromTheTarget) {
    auto rt = RenderTexture::Create(3, 3);
    rt->SetPixel32(1, 1, kA);
    rt->SetPixel32(2, 2, kB);

    // The region would reach x = 6 and y = 6, but the target ends at 3, so two columns and two
    // rows remain.
    auto part = rt->ReadPixels({1, 1, 5, 5});  // clipped to 2x2
    ASSERT_EQ(part->width(), 2);
    EXPECT_EQ(part->GetPixel32(0, 0), kA);
    EXPECT_EQ(part->GetPixel32(1, 1), kB);

    Texture2D dst(2, 2);
    // The source is the static RenderTexture::active, which must be set before this call; without
    // it the failure is logged.
    dst.ReadPixels({0, 0, 2, 2}, 0, 0);
    EXPECT_TRUE(Log::Contains("no active render texture"));
    RenderTexture::active = rt;
    // Source (1, 1) goes to (1, 0) and source (1, 2), which is transparent, to (1, 1). The kB
    // pixel at (2, 2) would land on x = 2, outside dst.
    dst.ReadPixels({1, 1, 2, 2}, 1, 0);  // only the column that lands inside dst is copied
    EXPECT_EQ(dst.GetPixel32(1, 0), kA);
    EXPECT_EQ(dst.GetPixel32(1, 1), Color32{});
    EXPECT_EQ(dst.GetPixel32(0, 0), Color32{});
}

TEST_F(RenderTarget, MaterialPropertiesHaveDefaults) {
    Material mat("Custom/Paper");
    EXPECT_EQ(mat.shaderName(), "Custom/Paper");
    EXPECT_EQ(mat.color(), Color::white());
    EXPECT_EQ(mat.GetTexture("_MainTex"), nullptr);
    EXPECT_FALSE(mat.HasProperty("_Grain"));
    auto tex = std::make_shared<Texture2D>(1, 1);
    mat.setMainTexture(tex);
    mat.SetFloat("_Grain", 0.3f);
    mat.SetVector("_Offset", {1, 2, 3, 4});
    // The main texture is an ordinary property stored under "_MainTex", so both ways of access see
    // the same object.
    EXPECT_EQ(mat.GetTexture("_MainTex"), tex);
    EXPECT_TRUE(mat.HasProperty("_Grain"));
    EXPECT_FLOAT_EQ(mat.GetFloat("_Grain"), 0.3f);
    EXPECT_EQ(mat.GetVector("_Offset"), (Vec4{1, 2, 3, 4}));
}

}  // namespace
}  // namespace engine
