/*
 * Paints a strip with a line along its top edge and a centred label over the bottom of the current
 * render target. Draw derives the sizes on each call and has MakeLabel rebuild the cached label
 * texture only when the text size changes. The renderer is borrowed and must outlive this object,
 * whose destructor frees the texture.
 */
#include "app/AdSpaceStrip.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace crayonix {

AdSpaceStrip::AdSpaceStrip(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    ttfStarted_ = TTF_Init() == 0;
}

AdSpaceStrip::~AdSpaceStrip() {
    if (label_) SDL_DestroyTexture(label_);
    if (ttfStarted_) TTF_Quit();
}

void AdSpaceStrip::MakeLabel(int pixelSize) {
    if (label_) SDL_DestroyTexture(label_);
    label_ = nullptr;
    // Recorded before anything can fail, so a size whose label could not be made is not tried
    // again on every frame.
    labelSize_ = pixelSize;
    if (!ttfStarted_) return;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!font) {
        if (!warned_)
            engine::Log::Warning("advertisement space: no font " + fontFile_ + " (" + TTF_GetError() + ")");
        warned_ = true;
        return;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, kLabel, SDL_Color{90, 90, 90, 255});
    TTF_CloseFont(font);
    if (!text) return;
    label_ = SDL_CreateTextureFromSurface(renderer_, text);
    labelW_ = text->w;
    labelH_ = text->h;
    SDL_FreeSurface(text);
}

void AdSpaceStrip::Draw(int width, int height) {
    const int h = StripHeight(height);
    const SDL_Rect strip{0, height - h, width, h};
    SDL_SetRenderDrawColor(renderer_, kFill.r, kFill.g, kFill.b, kFill.a);
    SDL_RenderFillRect(renderer_, &strip);
    SDL_SetRenderDrawColor(renderer_, kBorder.r, kBorder.g, kBorder.b, kBorder.a);
    SDL_RenderDrawLine(renderer_, 0, height - h, width - 1, height - h);

    // A window 720 high gives h = 60 and a text size of 24.
    const int pixelSize = std::max(1, h * 2 / 5);
    if (pixelSize != labelSize_) MakeLabel(pixelSize);
    // Without a label, or with one wider than the window, the strip stays blank.
    if (!label_ || labelW_ > width) return;
    const SDL_Rect at{(width - labelW_) / 2, height - h + (h - labelH_) / 2, labelW_, labelH_};
    SDL_RenderCopy(renderer_, label_, nullptr, &at);
}

}  // namespace crayonix
