#pragma once

namespace engine {

// SDL_ttf, opened on a thread of its own at start-up instead of by the loader before main: with
// FreeType and HarfBuzz it brings eight libraries, which would otherwise all be mapped before the
// first frame can start. The program is built against SDL_ttf's header only; the functions it calls
// are forwarded to the library once it is open.
class TtfLibrary {
public:
    // Starts opening the library, so the first text finds it ready.
    static void PreloadInBackground();
    // Opens it now if it is not open yet (waiting for a preload that is under way); false when the
    // library is missing, and TTF_Init then fails, so text is not drawn.
    static bool Open();
};

}  // namespace engine
