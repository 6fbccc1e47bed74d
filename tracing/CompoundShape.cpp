/*
 * Finds a word's place by scanning its letters in order, so progress follows from their completed
 * flags and is not stored separately.
 */
#include "tracing/CompoundShape.h"

#include "tracing/Shape.h"

namespace Letterpath {

// Empty references are skipped, so a word without letters gives -1 and counts as completed.
int CompoundShape::GetCurrentShapeIndex() const {
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i] && !shapes[i]->completed) return static_cast<int>(i);
    return -1;
}

int CompoundShape::GetShapeIndexByInstanceID(const Shape* id) const {
    if (!id) return -1;
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].get() == id) return static_cast<int>(i);
    return -1;
}

bool CompoundShape::IsCompleted() const {
    return GetCurrentShapeIndex() < 0;
}

}  // namespace Letterpath
