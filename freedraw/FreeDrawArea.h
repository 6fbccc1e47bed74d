#pragma once
#include <vector>

#include "platform/core/Object.h"

namespace Doodlery::Logic {

class DrawingContents;

// The drawing contents every drawing operation addresses, by the board's ShapeIndex.
class FreeDrawArea {
public:
    static std::vector<engine::Ref<DrawingContents>> shapesDrawingContents;
};

}  // namespace Doodlery::Logic
