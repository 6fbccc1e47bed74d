#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace engine {

class World;

struct SdlPlatformOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Offscreen video driver and software renderer: no display needed, pixels readable.
    bool headless = false;
    std::string title = "Crayonix";
};

// The SDL side of the desktop program: video start-up, the window and its renderer, and the event
// pump that turns SDL events into engine input and world state.
class SdlPlatform {
public:
    SdlPlatform() = default;
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False (with an error in the log) when SDL, the window or the renderer cannot be made.
    bool Open(const SdlPlatformOptions& options);
    void Close();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Pixels of the drawing surface (the window size unless the display scales).
    void OutputSize(int& w, int& h) const;

    // Hands every pending SDL event to HandleEvent.
    void PumpEvents(World& world);
    // Mouse, fingers, keys and the wheel go into the world's input queue; size changes, going to the
    // background and coming back, and quitting go to the world.
    void HandleEvent(const SDL_Event& event, World& world);
    // The window was closed (or the system asked the program to end).
    bool quitRequested() const { return quit_; }

    enum class Pointer { Down, Move, Up };
    // The mouse as the engine sees it. In mobile mode it is finger 0, pressed with the left button.
    static void QueueMouse(Input& input, Pointer action, int button, Vec2 bottomLeftPos);
    // The engine key for an SDL key, KeyCode::None for keys the engine does not know.
    static KeyCode MapKey(SDL_Scancode scancode, SDL_Keycode sym);

    static double Seconds();  // high-resolution clock

private:
    int FingerId(SDL_FingerID finger, bool allocate);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdlStarted_ = false;
    bool quit_ = false;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger → engine finger id, lowest free first
};

}  // namespace engine
