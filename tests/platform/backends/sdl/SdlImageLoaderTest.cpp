/*
 * Checks picture loading from disk to asset: the tests write PNG files below the content root, ask
 * Resources for them by path without the extension, and compare the pixels, names and log lines
 * that come back. The fixture installs the loader for that root before a test body runs, so a
 * plain Resources::Load reaches it. Picture files hold the top row first while textures hold the
 * bottom row first, so a file row y of a picture h high is expected at texture row h - 1 - y. The
 * last test also decodes a folder ahead of time and collects the results on the main thread.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "ContentFolderFixture.h"
#include "platform/backends/sdl/SdlImageLoader.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sdl_test::LinesWith;

class SdlImageLoaderTest : public sdl_test::ContentFolderTest {
protected:
    SdlImageLoaderTest() : ContentFolderTest("img") {}
    // The base SetUp runs first, since root is used straight after it, both for the ui folder and
    // for installing the loader.
    void SetUp() override {
        ContentFolderTest::SetUp();
        fs::create_directories(root / "ui");
        SdlImageLoader::Install(root);
    }
    // A PNG whose rows are given top row first, as a picture file stores them.
    static void WritePng(const fs::path& file, int w, int h, const std::vector<Color32>& topRowFirst) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        // Copied row by row because a surface's pitch may be larger than w * 4 bytes, while the
        // vector is tightly packed.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch,
                        &topRowFirst[static_cast<size_t>(y * w)], static_cast<size_t>(w) * 4);
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
};

TEST_F(SdlImageLoaderTest, TexturesAreRgbaWithTheBottomRowFirstAndSpritesCoverThem) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 128}, clear{10, 20, 30, 0};
    WritePng(root / "ui/menu_piano.png", 2, 2, {red, green, blue, clear});

    auto tex = Resources::Load<Texture2D>("ui/menu_piano");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->name, "menu_piano");
    EXPECT_EQ(tex->GetPixel32(0, 0), blue);  // the file's bottom-left
    // Just the alpha is compared here, so the colour kept under a fully transparent pixel is left
    // open.
    EXPECT_EQ(tex->GetPixel32(1, 0).a, 0);
    EXPECT_EQ(tex->GetPixel32(0, 1), red);
    EXPECT_EQ(tex->GetPixel32(1, 1), green);

    auto sprite = Resources::Load<Sprite>("ui/menu_piano");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), tex);
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(sprite->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.f);
    EXPECT_EQ(sprite->name, "menu_piano");
}

TEST_F(SdlImageLoaderTest, MissingDamagedOrOutsidePicturesGiveNothingAndOneWarningEach) {
    std::ofstream(root / "ui/broken.png") << "not a picture";
    // This picture decodes well but lies outside root, so a null for "../secret" comes from its
    // place and not from its content.
    WritePng(base / "secret.png", 1, 1, {Color32{1, 2, 3, 255}});
    // A picture cut short, and one whose header asks for 100000 x 100000 pixels (40 GB).
    WritePng(root / "ui/whole.png", 64, 64, std::vector<Color32>(64 * 64, Color32{200, 100, 50, 255}));
    std::string bytes;
    {
        std::ifstream in(root / "ui/whole.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(root / "ui/cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::string huge = bytes;
    // The signature takes 8 bytes and the chunk's length and type 4 each, so width starts at 16
    // and height at 20. Both are big-endian: 100000 is 0x000186A0, written as 00 01 86 A0.
    for (size_t at : {16u, 20u}) {  // IHDR's width and height, then the chunk's CRC
        huge[at] = 0, huge[at + 1] = 1, huge[at + 2] = static_cast<char>(0x86), huge[at + 3] = static_cast<char>(0xA0);
    }
    // The CRC covers the 4-byte type and 13 data bytes, 17 from offset 12, and is stored at 12 +
    // 17 = 29. It has to match, or a decoder could reject the file for its checksum instead of its
    // size.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    std::ofstream(root / "ui/huge.png", std::ios::binary) << huge;

    for (const char* path :
         {"ui/missing", "ui/broken", "ui/cut", "ui/huge", "../secret", "/ui/missing", "ui/../../secret", ""}) {
        EXPECT_EQ(Resources::Load<Texture2D>(path), nullptr) << path;
        EXPECT_EQ(Resources::Load<Sprite>(path), nullptr) << path;
    }
    // Two loads were made per path, as texture and as sprite, yet one line is expected. The quote
    // before the path keeps "ui/../../secret" out of the count for "../secret".
    for (const char* path : {"ui/missing", "ui/broken", "ui/cut", "ui/huge", "../secret"})
        EXPECT_EQ(LinesWith("picture \"" + std::string(path) + "\" not loaded"), 1) << path;
    // The uncut source still loads, so the two files derived from it failed because of the changes
    // made to them.
    EXPECT_NE(Resources::Load<Texture2D>("ui/whole"), nullptr);
}

TEST_F(SdlImageLoaderTest, OpaquePicturesWithoutAnAlphaChannelLoadOpaque) {
    // Line pictures are stored as 8-bit RGB.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    const unsigned char rows[2][9] = {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {10, 20, 30, 40, 50, 60, 70, 80, 90}};
    // A row is 3 pixels of 3 bytes, 9 in all, but the surface may pad its rows, hence the step by
    // pitch.
    for (int y = 0; y < 2; ++y) std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, rows[y], 9);
    ASSERT_EQ(IMG_SavePNG(s, (root / "ui/line.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    auto t = Resources::Load<Texture2D>("ui/line");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t->GetPixel32(2, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t->GetPixel32(1, 0), (Color32{40, 50, 60, 255}));
}

TEST_F(SdlImageLoaderTest, PicturesDecodedAheadAreTheOnesALoadWouldGive) {
    const std::vector<Color32> px = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {9, 9, 9, 0}};
    for (const char* name : {"a", "b", "c"}) WritePng(root / "ui" / (std::string(name) + ".png"), 2, 2, px);
    std::ofstream(root / "ui/broken.png") << "not a picture";
    SdlImageLoader::PrefetchFolder(root, "ui");
    SdlImageLoader::PrefetchFolder(root, "../outside");  // never leaves the content folder

    std::vector<std::shared_ptr<Texture2D>> arrived;
    // Assets arrive as shared_ptr<void>, so the type index must be compared before the cast; the
    // cast itself checks nothing.
    auto collect = [&](std::type_index type, const std::shared_ptr<void>& asset) {
        if (type == typeid(Texture2D)) arrived.push_back(std::static_pointer_cast<Texture2D>(asset));
    };
    // Waiting on one load leaves the others to come in when collected.
    auto b = Resources::Load<Texture2D>("ui/b");
    while (Resources::CollectPrefetched(collect) > 0) std::this_thread::yield();
    EXPECT_EQ(arrived.size(), 2u);  // a and c; b was taken by the load, broken failed
    for (const char* path : {"ui/a", "ui/b", "ui/c"}) {
        auto t = Resources::Load<Texture2D>(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_EQ(t->width(), 2);
        EXPECT_EQ(t->GetPixel32(0, 1), px[0]);  // top row first in the file, last in the texture
        EXPECT_EQ(t->GetPixel32(1, 0), px[3]);
    }
    // The same pointer is expected, not just equal pixels: collecting the others must not replace
    // the texture already handed out.
    EXPECT_EQ(Resources::Load<Texture2D>("ui/b"), b);
    // The failure is reported once, by the loader on the main thread.
    EXPECT_EQ(LinesWith("picture \"ui/broken\" not loaded"), 0);
    EXPECT_EQ(Resources::Load<Texture2D>("ui/broken"), nullptr);
    EXPECT_EQ(LinesWith("picture \"ui/broken\" not loaded"), 1);
}

}  // namespace
}  // namespace engine
