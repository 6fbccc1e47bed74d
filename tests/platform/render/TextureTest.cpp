/*
 * Checks the CPU side of textures and the geometry of sprites. Pixels lie in one array from the
 * bottom row up, and changes reach the backend in two stages: MarkDirty collects a region, then
 * Apply moves it into the pending upload region, which ClearDirty empties. The tests play the
 * backend's part themselves by calling NoteUpload and ClearDirty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class RenderTexture2D : public testing_support::TestWorld {};

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

TEST_F(RenderTexture2D, PixelsRunFromTheBottomRowAndIgnoreOutOfRange) {
    Texture2D tex(3, 2, "canvas");
    EXPECT_EQ(tex.pixels(), std::vector<Color32>(6, Color32{}));
    tex.SetPixel32(1, 0, kRed);
    tex.SetPixel32(0, 1, kBlue);
    EXPECT_EQ(tex.pixels()[1], kRed);
    EXPECT_EQ(tex.pixels()[3], kBlue);  // x + y * width
    EXPECT_EQ(tex.GetPixel(1, 0), (Color{1, 0, 0, 1}));

    const std::vector<Color32> before = tex.GetPixels32();
    // Both coordinates need their own check. (3, 0) gives index 3 + 0 * 3 = 3, which lies inside
    // the array but belongs to the blue pixel at (0, 1).
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {-100000, 100000}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(tex.GetPixel32(x, y), Color32{});
        tex.SetPixel32(x, y, kRed);
        EXPECT_EQ(tex.pixels(), before);
    }

    auto made = Texture2D::FromPixels(2, 2, {kRed, kBlue, Color32{}, kRed});
    EXPECT_EQ(made->GetPixel32(1, 0), kBlue);
    EXPECT_EQ(made->GetPixel32(0, 1), Color32{});
}

TEST_F(RenderTexture2D, SetPixelsOfWrongSizeIsRefused) {
    Texture2D tex(2, 2, "canvas");
    // Three pixels for a 2 x 2 texture: the whole call is refused, not applied to the first three.
    tex.SetPixels32(std::vector<Color32>(3, kRed));
    EXPECT_EQ(tex.GetPixel32(0, 0), Color32{});
    EXPECT_TRUE(Log::Contains("SetPixels32", LogLevel::Warning));
    tex.SetPixels32(std::vector<Color32>(4, kRed));
    EXPECT_EQ(tex.GetPixel32(1, 1), kRed);
}

TEST_F(RenderTexture2D, CloneOwnsItsPixels) {
    Texture2D tex(2, 2, "page");
    tex.SetPixel32(0, 0, kRed);
    tex.Apply();
    auto copy = tex.Clone();
    copy->SetPixel32(0, 0, kBlue);
    tex.SetPixel32(1, 1, kBlue);
    EXPECT_EQ(tex.GetPixel32(0, 0), kRed);
    EXPECT_EQ(copy->GetPixel32(1, 1), Color32{});
    EXPECT_EQ(copy->name, "page");
    // The source still has an upload pending from Apply, and the copy must not inherit it.
    EXPECT_FALSE(copy->dirty());
}

TEST_F(RenderTexture2D, ApplyRequestsUploadOfTheMarkedUnion) {
    Texture2D tex(10, 10);
    EXPECT_FALSE(tex.dirty());

    tex.MarkDirty(1, 1, 2, 2);
    tex.MarkDirty(5, 6, 1, 3);
    tex.Apply();
    EXPECT_TRUE(tex.dirty());
    // The marks span x from 1 to 6 and y from 1 to 9, so their bounding box is 5 wide and 8 high,
    // gaps included.
    EXPECT_EQ(tex.dirtyRect(), (Rect{1, 1, 5, 8}));
    EXPECT_EQ(tex.applyCount(), 1);
    EXPECT_EQ(tex.version(), 1u);

    // A later Apply with its own region widens the pending union until the backend takes it.
    tex.MarkDirty(-3, 8, 5, 10);  // clipped to the texture
    tex.Apply();
    // The new mark is clipped to x 0 to 2 and y 8 to 10. Joined with the pending x 1 to 6 and y 1
    // to 9 it gives x 0 to 6 and y 1 to 10.
    EXPECT_EQ(tex.dirtyRect(), (Rect{0, 1, 6, 9}));

    tex.NoteUpload();
    tex.ClearDirty();
    EXPECT_FALSE(tex.dirty());
    EXPECT_EQ(tex.uploadCount(), 1);

    tex.Apply();  // no region given: anything may have changed
    EXPECT_EQ(tex.dirtyRect(), (Rect{0, 0, 10, 10}));
    tex.ClearDirty();

    tex.MarkDirty(2, 2, 1, 1);
    tex.Apply();
    tex.Apply();  // the second one names no region
    // An Apply without marks widens the pending region to the full texture, even though the one
    // before it named a single pixel.
    EXPECT_EQ(tex.dirtyRect(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(tex.applyCount(), 5);
    EXPECT_EQ(tex.version(), 5u);

    // Marks made before the backend takes the frame belong to the next Apply.
    tex.MarkDirty(3, 4, 1, 1);
    // Clears what earlier Applies requested but keeps the fresh mark; losing it here would turn
    // the next Apply into a full upload.
    tex.ClearDirty();
    tex.Apply();
    EXPECT_EQ(tex.dirtyRect(), (Rect{3, 4, 1, 1}));
}

TEST_F(RenderTexture2D, SpriteSizesComeFromPixelsPerUnitAndPivot) {
    auto tex = std::make_shared<Texture2D>(256, 128);
    // With neither pivot nor scale given, the sprite is centred and has 100 pixels to a unit, so
    // 200 x 100 pixels become 2 x 1 units.
    auto centred = Sprite::Create(tex, {0, 0, 200, 100});
    EXPECT_EQ(centred->sizeInUnits(), (Vec2{2, 1}));
    EXPECT_EQ(centred->boundsInUnits(), (Rect{-1, -0.5f, 2, 1}));

    // At 32 pixels per unit 64 x 32 pixels are 2 x 1 units, and a pivot at the top-left puts the
    // body below it, from y = -1 to 0.
    auto corner = Sprite::Create(tex, {128, 64, 64, 32}, {0, 1}, 32);
    EXPECT_EQ(corner->boundsInUnits(), (Rect{0, -1, 2, 1}));
    // Pixel coordinates divided by the texture size: 128 / 256, 64 / 128, 64 / 256 and 32 / 128.
    EXPECT_EQ(corner->uvRect(), (Rect{0.5f, 0.5f, 0.25f, 0.25f}));
}

}  // namespace
}  // namespace engine
