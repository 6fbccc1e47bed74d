#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

namespace crayonix {

// The plain strip the desktop host draws where a phone would show its banner advertisement, so the
// advertising flow can be seen. Drawn over the bottom of the frame.
class AdSpaceStrip {
public:
    AdSpaceStrip(SDL_Renderer* renderer, std::string fontFile);
    ~AdSpaceStrip();
    AdSpaceStrip(const AdSpaceStrip&) = delete;
    AdSpaceStrip& operator=(const AdSpaceStrip&) = delete;

    void Draw(int width, int height);
    // Strip height for a window height: a phone banner's share of the screen.
    static constexpr int StripHeight(int windowHeight) { return std::clamp(windowHeight / 12, 1, 90); }

    static constexpr SDL_Color kFill{218, 218, 218, 255};
    static constexpr SDL_Color kBorder{150, 150, 150, 255};
    static constexpr const char* kLabel = "Advertisement space";

private:
    void MakeLabel(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool ttfStarted_ = false;
    bool warned_ = false;
    SDL_Texture* label_ = nullptr;
    int labelSize_ = 0;
    int labelW_ = 0, labelH_ = 0;
};

}  // namespace crayonix
