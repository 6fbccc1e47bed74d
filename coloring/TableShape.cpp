/*
 * Holds the shared reference to the tapped tile, emptied on static reset.
 */
#include "coloring/TableShape.h"

#include "platform/core/Statics.h"

namespace Tintery {

engine::Ref<TableShape> TableShape::selectedShape;

ENGINE_STATIC_RESET(Tintery_TableShape) {
    TableShape::selectedShape.reset();
}

}  // namespace Tintery
