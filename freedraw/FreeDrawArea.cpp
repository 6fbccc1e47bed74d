/*
 * Defines the shared list of drawing contents and empties it on a static reset, which drops
 * references only.
 */
#include "freedraw/FreeDrawArea.h"

#include "freedraw/DrawingContents.h"
#include "platform/core/Statics.h"

namespace Doodlery::Logic {

std::vector<engine::Ref<DrawingContents>> FreeDrawArea::shapesDrawingContents;

ENGINE_STATIC_RESET(Doodlery_FreeDrawArea) {
    FreeDrawArea::shapesDrawingContents.clear();
}

}  // namespace Doodlery::Logic
