/*
 * Starts SDL, opens a window with a renderer, and turns SDL's events into engine input and world
 * state. Open builds SDL, then the window, then the renderer, and Close takes them down in
 * reverse, also after a failed Open. PumpEvents drains SDL's queue through HandleEvent, which
 * flips positions to the engine's bottom-left origin and passes them on by way of QueueMouse,
 * MapKey and FingerId. The finger table is kept between events, so a touch has one engine id from
 * press to release.
 */
#include "platform/backends/sdl/SdlPlatform.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

SdlPlatform::~SdlPlatform() {
    Close();
}

// Closes what an earlier Open made before starting again, so it can be called repeatedly. The
// hints are set before SDL_Init because the video driver is chosen during it. A failure after
// SDL_Init goes through Close, so false leaves no window or renderer behind.
bool SdlPlatform::Open(const SdlPlatformOptions& options) {
    Close();
    quit_ = false;
    if (options.headless) {
        // Over SDL_VIDEODRIVER too: a headless run must never reach for a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise SDL shows the software frame through a GL texture on a software GL driver, which
        // costs most of the start-up and a copy per frame for nothing anyone sees.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    // Fingers are handled as fingers; SDL's mouse copies of them would press every control twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start its video: ") + SDL_GetError());
        return false;
    }
    // Set before the window is tried: Close calls SDL_Quit only when this is true, and the failure
    // paths below rely on that.
    sdlStarted_ = true;

    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) {
        Log::Error(std::string("SDL could not open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    // A headless run skips this and takes the software renderer below. When the accelerated one
    // cannot be made, renderer_ stays null and the same fallback is used, so only the software
    // attempt can fail Open.
    if (!options.headless) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_)
            Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("SDL could not create a renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

// The renderer belongs to the window and both belong to SDL, hence this order. Clearing the
// pointers and the flag makes a second call do nothing, which Open and the destructor depend on.
// quit_ is left as it was; Open resets it.
void SdlPlatform::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    fingers_.clear();
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

void SdlPlatform::OutputSize(int& w, int& h) const {
    // Both stay 0 when nothing is open. The window size is only the fallback, as it can differ
    // from the renderer's pixels on a scaled display.
    w = h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void SdlPlatform::PumpEvents(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, world);
}

// Desktop mode passes the action on as it is; mobile mode turns it into touch 0. HandleEvent sends
// moves with button 0, so they get past the button test of mobile mode.
void SdlPlatform::QueueMouse(Input& input, Pointer action, int button, Vec2 pos) {
    if (input.mobile) {
        // A phone has no hover and no second button: only a left-button drag is a finger.
        if (button != 0) return;
        switch (action) {
            case Pointer::Down:
                input.TouchDown(0, pos);
                break;
            case Pointer::Move:
                input.TouchMove(0, pos);
                break;  // ignored unless finger 0 is down
            case Pointer::Up:
                input.TouchUp(0, pos);
                break;
        }
        return;
    }
    switch (action) {
        case Pointer::Down:
            input.MouseDown(button, pos);
            break;
        case Pointer::Move:
            input.MouseMove(pos);
            break;
        case Pointer::Up:
            input.MouseUp(button, pos);
            break;
    }
}

// Named keys are matched by position first, then letters and digits by the character of the
// layout, then by position again. On a French keyboard the key at the Q position gives SDLK_a and
// so KeyCode::A, while the unshifted 1 key gives '&', matches no character range and falls through
// to Alpha1 by its scancode.
KeyCode SdlPlatform::MapKey(SDL_Scancode scancode, SDL_Keycode sym) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        default:
            break;
    }
    // Letters and digits follow the keyboard layout; keys whose layout gives another character
    // fall back to their position.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
    // SDL numbers the digit row 1 to 9 and then 0, so zero cannot share the offset used above.
    if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
    return KeyCode::None;
}

// Finds the engine id of an SDL finger, or gives a new finger the lowest id not in use. With ids 0
// and 1 down, lifting 0 frees it and the next finger gets 0 again, while the other keeps 1.
// Without `allocate` an unknown finger gives -1 and the table is unchanged.
int SdlPlatform::FingerId(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    auto used = [this](int id) {
        for (const auto& [sdl, engineId] : fingers_)
            if (engineId == id) return true;
        return false;
    };
    int id = 0;
    while (used(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlPlatform::HandleEvent(const SDL_Event& e, World& world) {
    Input& input = world.input();
    const float w = static_cast<float>(world.screenWidth());
    const float h = static_cast<float>(world.screenHeight());
    // SDL counts left, middle, right as 1, 2, 3; the engine counts left, right, middle as 0, 1, 2.
    // Further buttons give -1 and are dropped below.
    auto mouseButton = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };
    // SDL's y grows downwards and the engine's upwards: on a screen 720 high, mouse y 100 becomes
    // 620. There is no scaling, because size changes keep the world's screen size equal to the
    // window's.
    auto mousePos = [&](int x, int y) { return Vec2{static_cast<float>(x), h - static_cast<float>(y)}; };
    // Normalized finger coordinates measure the window from its top-left corner.
    auto fingerPos = [&](float x, float y) { return Vec2{x * w, (1.f - y) * h}; };

    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!world.paused()) world.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (world.paused()) world.SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                world.SetScreenSize(e.window.data1, e.window.data2);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = mouseButton(e.button.button);
            // Mouse events that SDL derives from a touch are dropped here as well, since the
            // finger events already report that touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
            QueueMouse(input, e.type == SDL_MOUSEBUTTONDOWN ? Pointer::Down : Pointer::Up, b,
                       mousePos(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            QueueMouse(input, Pointer::Move, 0, mousePos(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float dy = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign; negating it gives the engine one
            // direction whatever the system setting.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy != 0) input.Scroll(dy);
            break;
        }
        case SDL_FINGERDOWN:
            input.TouchDown(FingerId(e.tfinger.fingerId, true), fingerPos(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            // Only a press allocates an id, so movement of a finger whose press was not seen, or
            // was forgotten by Close, is ignored.
            const int id = FingerId(e.tfinger.fingerId, false);
            if (id >= 0) input.TouchMove(id, fingerPos(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) break;
            input.TouchUp(id, fingerPos(e.tfinger.x, e.tfinger.y));
            // Erased only after the release has been queued under its id; from here on the id is
            // free for the next finger.
            fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // a held key is one press
            const KeyCode k = MapKey(e.key.keysym.scancode, e.key.keysym.sym);
            if (k == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN)
                input.KeyDown(k);
            else
                input.KeyUp(k);
            break;
        }
        default:
            break;
    }
}

double SdlPlatform::Seconds() {
    // The frequency is fixed while the program runs, so it is read once. The counter starts at an
    // arbitrary point: only differences between two results mean anything.
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace engine
