/*
 * Checks that the pixel buffer of a destroyed Texture2D serves a later texture of similar size,
 * that the bytes kept stay bounded, and that reading a released buffer is still caught. The pool
 * is shared by the whole process, so the tests that count bytes call Clear first.
 */
#include "platform/render/PixelPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Texture2D.h"

namespace engine {
namespace {

TEST(PixelPoolTest, ADroppedBufferServesTheNextTextureOfAboutItsSize) {
    PixelPool::Clear();
    const Color32* first;
    {
        Texture2D t(300, 200);
        // Non-zero pixels make the later all-zero comparison meaningful: stale contents in the
        // reused buffer would show up as nines.
        t.pixels().assign(t.pixels().size(), Color32{9, 9, 9, 9});
        first = t.data();
    }
    EXPECT_GE(PixelPool::keptBytes(), 300u * 200u * sizeof(Color32));
    Texture2D cleared(290, 200);  // a little smaller fits the same buffer
    EXPECT_EQ(cleared.data(), first);
    EXPECT_EQ(cleared.pixels(), std::vector<Color32>(290 * 200, Color32{})) << "a cleared texture shows no old pixels";
    EXPECT_EQ(PixelPool::keptBytes(), 0u);
    Texture2D other(600, 400);  // four times as big gets its own buffer
    EXPECT_NE(other.data(), first);
}

TEST(PixelPoolTest, SmallBuffersAreLeftToTheAllocatorAndTheTotalIsBounded) {
    PixelPool::Clear();
    { Texture2D icon(16, 16); }
    EXPECT_EQ(PixelPool::keptBytes(), 0u);
    {
        std::vector<Texture2D> many;
        // Forty textures of 512 x 512 are 10,485,760 pixels, released together when the vector
        // goes, so the pool has to choose how many to keep.
        for (int i = 0; i < 40; ++i) many.emplace_back(512, 512);
    }
    EXPECT_GT(PixelPool::keptBytes(), 0u);
    EXPECT_LE(PixelPool::keptBytes(), PixelPool::kMaxBytes);
    PixelPool::Clear();
    EXPECT_EQ(PixelPool::keptBytes(), 0u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(PixelPoolTest, TheSanitizerStillCatchesPixelsReadAfterTheirTextureIsGone) {
    EXPECT_DEATH(
        {
            const Color32* stale;
            {
                Texture2D t(300, 200);
                stale = t.data();
            }
            volatile uint8_t red = stale[7].r;
            (void)red;
        },
        "use-after-poison");
}
#endif

}  // namespace
}  // namespace engine
