#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class Texture2D;
}

namespace Tintery {

// Every change of color in the coloring book: recolors the 4-connected region of pixels exactly
// equal to the old color, by scanlines, one frame after the request. Lives across scene loads so a
// fill requested just before a scene change still runs.
class FloodFill : public engine::Component {
public:
    // The only colors a fill may replace. Coloring screens append their brush colors.
    std::vector<engine::Color32> allowedColors{{255, 255, 255, 255}};

    static engine::Ref<FloodFill> instance;

    // Pixels a fill changed, as a box with inclusive corners. `inside` is false when the seed missed
    // the texture (including non-finite coordinates); then nothing was touched.
    struct Region {
        bool inside = false;
        int xMin = 0, yMin = 0, xMax = -1, yMax = -1;
        bool empty() const { return xMax < xMin || yMax < yMin; }
        long long area() const { return empty() ? 0 : 1LL * (xMax - xMin + 1) * (yMax - yMin + 1); }
    };

    // The screening of a request: a fill must change the color, and only of an allowed one.
    bool Accepts(engine::Color32 newColor, engine::Color32 oldColor) const;
    // Screens the colors at once; an accepted request fills on the next frame.
    void Fill(std::shared_ptr<engine::Texture2D> texture2D, engine::Vec2 clickPoint, engine::Color32 newColor,
              engine::Color32 oldColor, bool addToHistory, bool playFillSFX);
    engine::Task FillCoroutine(std::shared_ptr<engine::Texture2D> texture2D, engine::Vec3 clickPoint,
                               engine::Color32 newColor, engine::Color32 oldColor, bool addToHistory,
                               bool playFillSFX);

    // The scanline fill itself, in place on the texture's own pixels; only the changed box is marked
    // for upload. Usable without a world.
    static Region FillTexture(engine::Texture2D& texture, engine::Vec2 seed, engine::Color32 newColor,
                              engine::Color32 oldColor);
    // The same on a bare pixel array (rows from the bottom, index x + y * width).
    static Region FillPixels(engine::Color32* pixels, int width, int height, engine::Vec2 seed,
                             engine::Color32 newColor, engine::Color32 oldColor);

    void Awake() override;
};

}  // namespace Tintery
