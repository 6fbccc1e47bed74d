#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Letterpath {

class Shape;

// A word: its letter shapes, traced one after the other.
class CompoundShape : public engine::Component {
public:
    std::vector<engine::Ref<Shape>> shapes;

    int GetCurrentShapeIndex() const;
    // Index of the letter that is the object `id` points at; -1 when none is.
    int GetShapeIndexByInstanceID(const Shape* id) const;
    bool IsCompleted() const;
};

}  // namespace Letterpath
