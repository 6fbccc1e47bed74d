#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backends/sdl/SdlDrawBatch.h"

namespace engine {

// How a string is laid out, in target pixels.
struct SdlTextStyle {
    std::string
        font;  // a file name in the font folder, or a name; "Regular"/"Light" in it picks the regular face
    int pixelSize = 14;
    int wrapWidth = 0;  // 0: no wrapping
    float alignX = 0;   // lines within the block: 0 left, 0.5 centre, 1 right
    float lineSpacing = 1;
    // Largest size in [minSize, maxSize] whose lines fit wrapWidth x boxHeight.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    int boxHeight = 0;
};

// Lays out UTF-8 text with SDL2_ttf into white-on-transparent textures that the caller tints.
// Blocks are cached by text and style, and dropped once unused for a while.
class SdlTextRenderer {
public:
    struct Block {
        SdlDrawTexture texture;
        int width = 0;
        int height = 0;
    };

    SdlTextRenderer(SDL_Renderer* renderer, std::string fontDir);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    bool hasFonts() const { return hasFonts_; }
    // Null when there is nothing to draw (empty text, no font).
    const Block* Render(const std::string& text, const SdlTextStyle& style);
    // Ends a frame: frees blocks not drawn for a while.
    void EndFrame();

    // Blocks rendered since creation; a cache hit renders nothing.
    int renderCount() const { return renders_; }

private:
    struct Line {
        std::string text;
        int width = 0;
    };
    struct CachedBlock {
        Block block;
        uint64_t lastUsed = 0;
    };

    std::string ResolveFont(const std::string& name);
    TTF_Font* Font(const std::string& path, int size);
    // Greedy wrapping at spaces and around CJK characters; false when a word had to be broken.
    bool Layout(TTF_Font* font, const std::string& text, int wrap, std::vector<Line>& out) const;
    int Width(TTF_Font* font, const std::string& s) const;
    bool Fits(TTF_Font* font, const std::string& text, const SdlTextStyle& style) const;
    Block Draw(TTF_Font* font, const std::vector<Line>& lines, const SdlTextStyle& style);

    SDL_Renderer* renderer_;
    std::string fontDir_;
    bool ttfReady_ = false;
    bool hasFonts_ = false;
    std::map<std::string, std::string> resolved_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::vector<std::string> badFonts_;
    std::unordered_map<std::string, CachedBlock> blocks_;
    uint64_t frame_ = 0;
    int renders_ = 0;
};

}  // namespace engine
