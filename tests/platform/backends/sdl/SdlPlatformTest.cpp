/*
 * Feeds hand-made SDL events to SdlPlatform and checks what the engine's world and input show
 * afterwards. An event goes through HandleEvent, and the input checks follow a Step, which turns
 * what was gathered into one frame of touches, buttons and keys; window size, pause and quit are
 * checked without a Step. Positions are flipped on the way, from SDL's y down to the engine's y
 * up. The last test opens a real headless window instead, and there events come from SDL's own
 * queue through PumpEvents.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/sdl/SdlPlatform.h"
#include "platform/backends/sdl/SdlRenderBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// The world is 1280 x 720; SDL reports the top-left corner as the origin, the engine the bottom-left.
class SdlPlatformTest : public testing_support::TestWorld {
protected:
    // Bypasses SDL's event queue, so no window has to be open and the order of the calls is the
    // order of the events.
    void Send(SDL_Event e) { platform.HandleEvent(e, world()); }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y down, unlike the mouse,
    // which comes in pixels.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // The default which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a click that
    // SDL made up from a finger.
    void Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        Send(e);
    }
    // sc is the key's place on the keyboard and sym what the layout puts there; a nonzero repeat
    // marks a press the system generates while the key is held down.
    void Key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        Send(e);
    }
    void Simple(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Send(e);
    }
    // Points into touchList itself, so look the touch up again after a Step rather than keeping
    // the pointer. Null when no touch has that id.
    const Touch* TouchOf(int id) const {
        for (const auto& t : world_->input().touchList)
            if (t.fingerId == id) return &t;
        return nullptr;
    }

    // Lives as long as one test, so finger ids handed out by earlier events still hold for later
    // ones, and the next test starts without them.
    SdlPlatform platform;
};

TEST_F(SdlPlatformTest, FingersGetTheLowestFreeIdAndWindowPixelsFromTheBottomLeft) {
    // 0.25 * 1280 = 320 from the left, and (1 - 0.25) * 720 = 540 from the bottom.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f);
    Step();
    ASSERT_EQ(input().touchList.size(), 2u);
    ASSERT_TRUE(TouchOf(0) && TouchOf(1));
    EXPECT_EQ(TouchOf(0)->position, (Vec2{320, 540}));
    EXPECT_EQ(TouchOf(1)->position, (Vec2{960, 360}));
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);

    Finger(SDL_FINGERMOTION, 42, 1.f, 0.f);
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f);  // never went down: nothing
    Step();
    EXPECT_EQ(TouchOf(1)->position, (Vec2{1280, 720}));
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    // The lifted finger stays listed for the frame that reports Ended, and finger 555 adds no
    // entry, so the count is still two.
    EXPECT_EQ(input().touchList.size(), 2u);

    // The freed id is reused while the other finger keeps its own.
    Finger(SDL_FINGERDOWN, 7, 0.f, 1.f);
    Step();
    ASSERT_TRUE(TouchOf(0));
    EXPECT_EQ(TouchOf(0)->position, (Vec2{0, 0}));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
    // Finger 42 sent nothing since the last Step, so its touch falls back from Moved to
    // Stationary.
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Stationary);
}

TEST_F(SdlPlatformTest, MouseButtonsMotionAndWheelButNotSdlsCopiesOfFingers) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 20);
    // If this copy were taken for a real click, button 0 would be held and the position would move
    // to (500, 220).
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 500, SDL_TOUCH_MOUSEID);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;
    // A flipped wheel reports its amount with the opposite sign, so -2 has to arrive as 2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    Step();
    // Engine buttons count left as 0 and right as 1, unlike SDL's own numbers. The height is 720 -
    // 20 = 700.
    EXPECT_TRUE(input().mouseDown[1]);
    EXPECT_FALSE(input().mouseHeld[0]);
    EXPECT_EQ(input().mousePos, (Vec2{100, 700}));
    EXPECT_FLOAT_EQ(input().scroll.y, 2);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 0;
    Send(motion);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 640, 0);
    Step();
    EXPECT_TRUE(input().mouseUp[1]);
    EXPECT_EQ(input().mousePos, (Vec2{640, 720}));
    EXPECT_TRUE(input().touchList.empty());
}

TEST_F(SdlPlatformTest, InMobileModeTheLeftButtonIsFingerZeroAndOtherButtonsDoNothing) {
    // Set before the first event, because the same left click counts as a mouse button when this
    // is off.
    input().mobile = true;
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 120);
    Step();
    ASSERT_EQ(input().touchList.size(), 1u);
    EXPECT_EQ(input().touchList[0].fingerId, 0);
    EXPECT_EQ(input().touchList[0].position, (Vec2{200, 600}));
    EXPECT_FALSE(input().mouseHeld[1]);

    // The button is still down, so this motion drags the touch; the release further down ends that
    // same touch.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 260;
    motion.motion.y = 120;
    Send(motion);
    Step();
    EXPECT_EQ(input().touchList[0].phase, TouchPhase::Moved);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 260, 120);
    Step();
    EXPECT_EQ(input().touchList[0].phase, TouchPhase::Ended);
}

TEST_F(SdlPlatformTest, KeysMapToEngineKeysAndARepeatIsNoNewPress) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        KeyCode expected;
    };
    // A letter is taken from the layout's symbol first and from the scancode when the symbol is no
    // Latin letter. Keys without a match give None.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, KeyCode::Escape},  // the phone's back key
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KeyCode::RightArrow},
        {SDL_SCANCODE_A, SDLK_a, KeyCode::A},
        {SDL_SCANCODE_Q, SDLK_a, KeyCode::A},  // the layout decides the letter
        {SDL_SCANCODE_Z, 0x44f, KeyCode::Z},   // a Cyrillic layout falls back to the key's place
        {SDL_SCANCODE_7, SDLK_7, KeyCode::Alpha7},
        {SDL_SCANCODE_F5, SDLK_F5, KeyCode::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlPlatform::MapKey(c.scancode, c.sym), c.expected) << SDL_GetScancodeName(c.scancode);

    Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK);
    Step();
    EXPECT_TRUE(input().keyDown[static_cast<size_t>(KeyCode::Escape)]);
    // The repeated press comes without a release between, so the key stays held but must not show
    // up as newly pressed.
    Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, 1);
    Step();
    EXPECT_FALSE(input().keyDown[static_cast<size_t>(KeyCode::Escape)]);
    EXPECT_TRUE(input().keyHeld[static_cast<size_t>(KeyCode::Escape)]);
    Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK);
    Step();
    EXPECT_TRUE(input().keyUp[static_cast<size_t>(KeyCode::Escape)]);
}

// Keeps the calls in order, so a test sees both the values and how many times the world notified
// its components.
class PauseRecorder : public Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(SdlPlatformTest, WindowSizeBackgroundAndQuitReachTheWorld) {
    auto& recorder = world().CreateObject("recorder").AddComponent<PauseRecorder>();
    Step();

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1;
    resize.window.data2 = 1;
    Send(resize);
    // Read without a Step between, so the new size must be in the world as soon as the event is
    // handled.
    EXPECT_EQ(world().screenWidth(), 1);
    EXPECT_EQ(world().screenHeight(), 1);
    resize.window.data1 = 1024;
    resize.window.data2 = 768;
    Send(resize);
    EXPECT_EQ(world().screenWidth(), 1024);
    EXPECT_EQ(world().screenHeight(), 768);

    // Both pause events are sent twice; the recorder must still see one true and one false, so a
    // repeated event causes no second callback.
    Simple(SDL_APP_WILLENTERBACKGROUND);
    Simple(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(world().paused());
    Simple(SDL_APP_DIDENTERFOREGROUND);
    Simple(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(world().paused());
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));

    EXPECT_FALSE(platform.quitRequested());
    Simple(SDL_QUIT);
    EXPECT_TRUE(platform.quitRequested());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A real offscreen window with the SDL drawing backend, shrunk to a single pixel and back.
class SdlPlatformWindowTest : public testing_support::TestWorld {
protected:
    // Same size as the window opened below, so world and window agree before the first resize.
    WorldOptions options() override {
        WorldOptions o;
        o.screenWidth = 320;
        o.screenHeight = 240;
        return o;
    }
};

TEST_F(SdlPlatformWindowTest, AWindowResizedToOnePixelAndBackKeepsDrawing) {
    // A local, so it is destroyed at the end of this body, while the fixture's world would live
    // on. That is why the world and the backend are released by hand at the end.
    SdlPlatform platform;
    SdlPlatformOptions po;
    po.width = 320;
    po.height = 240;
    po.headless = true;
    ASSERT_TRUE(platform.Open(po)) << SDL_GetError();
    auto backend = std::make_shared<SdlRenderBackend>(platform.renderer(), "");
    SdlRenderBackend::Install(world(), backend);
    auto& canvas = world().CreateUIObject("Canvas").AddComponent<Canvas>();
    auto& image = world().CreateUIObject("Fill", &canvas.transform()).AddComponent<Image>();
    // Anchors at opposite corners with no extra size make the image as large as its parent, so it
    // follows the canvas through the resizes.
    image.rectTransform()->anchorMin = {0, 0};
    image.rectTransform()->anchorMax = {1, 1};
    image.rectTransform()->sizeDelta = {0, 0};
    image.color = Color(1, 0, 0, 1);

    for (auto [w, h] : {std::pair{320, 240}, {1, 1}, {320, 240}}) {
        SDL_SetWindowSize(platform.window(), w, h);
        // Resizing the window puts an event in SDL's queue, and the world learns the size when it
        // is pumped.
        platform.PumpEvents(world());
        EXPECT_EQ(world().screenWidth(), w);
        EXPECT_EQ(world().screenHeight(), h);
        Step(2);
        SDL_RenderPresent(platform.renderer());
    }
    // The process id keeps test processes running side by side from overwriting one another's
    // picture.
    const std::string file = ::testing::TempDir() + "resized-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(backend->SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 240);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 120, column 160 at 4 bytes a pixel: the centre of the picture. The conversion before it
    // fixes the byte order as red, green, blue, alpha.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + 120 * rgba->pitch + 160 * 4;
    EXPECT_EQ(px[0], 255);  // the full-window image is drawn again at full size
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    std::remove(file.c_str());
    // The backend's textures belong to the renderer: let go of them before the window closes.
    world_.reset();
    // The world held one share of the backend and this is the test's own; the textures can go once
    // both are dropped.
    backend.reset();
}

}  // namespace
}  // namespace engine
