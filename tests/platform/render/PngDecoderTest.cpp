/*
 * Feeds PNG files built in memory to the decoder and checks row order, size limits and error
 * texts. Decode returns a null picture on failure and puts the reason in the string passed to it,
 * which the tests search for a short fragment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/render/PngDecoder.h"
#include "platform/render/Texture2D.h"
#include "support/TestPng.h"

namespace engine {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PngDecoderTest, DecodesBottomRowFirst) {
    // Two rows: red on top, blue below.
    const std::string file = testing_support::PngFile(3, 2, 0x0000FFFF, 0xFF0000FF);
    std::string error;
    auto picture = PngDecoder::Decode(Bytes(file), 4, 4, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    // PNG stores its rows from the top down while a texture counts y from the bottom, so the lower
    // blue row must land at y = 0.
    EXPECT_EQ(picture->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(picture->GetPixel32(2, 1), (Color32{255, 0, 0, 255}));
}

TEST(PngDecoderTest, OnlySanePngPicturesAreDecoded) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    const std::string good = testing_support::PngFile(16, 16);
    // The PNG signature takes 8 bytes and the IHDR chunk 25, so 33 bytes end right after the
    // header and 40 stop seven bytes into the next chunk.
    const Case cases[] = {
        {"HTML page", "<!doctype html><html><body>404</body></html>", "not a PNG"},
        {"empty", "", "not a PNG"},
        {"60000 x 60000", testing_support::PngClaiming(60000, 60000), "over the limit"},
        {"wider than the limit", testing_support::PngFile(1025, 1), "over the limit"},
        {"zero pixels claimed", testing_support::PngClaiming(0, 5), "over the limit"},
        {"cut off", good.substr(0, 40), "PNG"},
        {"header only", good.substr(0, 33), "PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(PngDecoder::Decode(Bytes(c.bytes), 1024, 1024, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // The limit is inclusive: 1024 passes where 1025 failed above.
    EXPECT_TRUE(PngDecoder::Decode(Bytes(testing_support::PngFile(1024, 1024)), 1024, 1024, error)) << error;
}

}  // namespace
}  // namespace engine
