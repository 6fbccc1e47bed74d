#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIVertex.h"

namespace engine {

class Texture2D;

// A whole texture (or a part of it through uvRect) drawn in the rectangle, e.g. a live drawing canvas.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    // Two triangles covering the rectangle.
    std::vector<UIVertex> BuildGeometry() const;
};

}  // namespace engine
