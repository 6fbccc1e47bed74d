/*
 * Defines the SDL_ttf functions the text code calls and passes each on to a library bound at run
 * time, so the calls need no change. Every wrapper gets the table of function pointers from Ttf()
 * and tests its entry first. A null entry leads to a failure value, which the text renderer
 * handles as missing text.
 */
#include "platform/backends/sdl/TtfLibrary.h"

#include <SDL_ttf.h>

#include "platform/core/LateLibrary.h"

namespace engine {
namespace {

// The signatures must match those of SDL_ttf exactly, as the functions are called through these
// pointers.
struct Api {
    void* handle = nullptr;
    int (*init)();
    void (*quit)();
    TTF_Font* (*open_font)(const char*, int);
    void (*close_font)(TTF_Font*);
    int (*size_utf8)(TTF_Font*, const char*, int*, int*);
    int (*font_line_skip)(const TTF_Font*);
    int (*font_height)(const TTF_Font*);
    SDL_Surface* (*render_utf8_blended)(TTF_Font*, const char*, SDL_Color);
};

using Library = LateLibrary<Api>;

// Stops at the first name that cannot be bound and returns true only if all eight are found.
bool BindAll(void* h, Api& a) {
    return Library::Bind(h, a.init, "TTF_Init") && Library::Bind(h, a.quit, "TTF_Quit") &&
           Library::Bind(h, a.open_font, "TTF_OpenFont") && Library::Bind(h, a.close_font, "TTF_CloseFont") &&
           Library::Bind(h, a.size_utf8, "TTF_SizeUTF8") &&
           Library::Bind(h, a.font_line_skip, "TTF_FontLineSkip") &&
           Library::Bind(h, a.font_height, "TTF_FontHeight") &&
           Library::Bind(h, a.render_utf8_blended, "TTF_RenderUTF8_Blended");
}

Library library("libSDL2_ttf-2.0.so.0", "ttf loader", BindAll);

const Api& Ttf() {
    return library.api();
}

}  // namespace

void TtfLibrary::PreloadInBackground() {
    library.PreloadInBackground();
}

bool TtfLibrary::Open() {
    return library.open();
}

}  // namespace engine

using engine::Ttf;

// SDL_ttf's functions as the text code calls them; without the library each fails the way SDL_ttf
// reports a failure.
extern "C" {

int TTF_Init() {
    if (Ttf().init) return Ttf().init();
    // TTF_GetError reads SDL's own error text, so this message reaches the warning of
    // SdlTextRenderer.
    SDL_SetError("the font library (libSDL2_ttf-2.0.so.0) is not installed");
    return -1;
}
void TTF_Quit() {
    if (Ttf().quit) Ttf().quit();
}
TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    if (Ttf().open_font) return Ttf().open_font(file, ptsize);
    SDL_SetError("the font library (libSDL2_ttf-2.0.so.0) is not installed");
    return nullptr;
}
void TTF_CloseFont(TTF_Font* font) {
    if (Ttf().close_font) Ttf().close_font(font);
}
// On failure w and h are left untouched, so callers have to check the result first.
int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
    return Ttf().size_utf8 ? Ttf().size_utf8(font, text, w, h) : -1;
}
int TTF_FontLineSkip(const TTF_Font* font) {
    return Ttf().font_line_skip ? Ttf().font_line_skip(font) : 0;
}
int TTF_FontHeight(const TTF_Font* font) {
    return Ttf().font_height ? Ttf().font_height(font) : 0;
}
// Null makes the renderer skip the line.
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    return Ttf().render_utf8_blended ? Ttf().render_utf8_blended(font, text, fg) : nullptr;
}

}  // extern "C"
