#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIVertex.h"
#include "platform/ui/UnitFloat.h"

namespace engine {

class Sprite;

// A sprite (or a plain colour when there is none) drawn in the RectTransform's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    UnitFloat fillAmount = 1.f;

    // Rectangle drawn in local space: the RectTransform's rect, shrunk to the sprite's aspect when
    // preserveAspect is on (the spare room is split according to the pivot).
    Rect DrawRect() const;
    // UV rectangle of the sprite in its texture; the whole texture without a sprite.
    Rect UVRect() const;
    // Triangles to draw, three vertices each. Filled images clip the rectangle (horizontal and
    // vertical) or cover a fan from the centre (radial); other types give the whole rectangle.
    std::vector<UIVertex> BuildFillGeometry() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
};

}  // namespace engine
