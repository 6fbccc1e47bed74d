#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Doodlery::Logic {

// A canvas of the drawing kit that lives across scenes; it carries the label the board tints with
// the chosen color.
class ShapesCanvas : public engine::Component {
public:
    static engine::Ref<ShapesCanvas> instance;
    engine::Ref<engine::Transform> shapesContainer;
    static engine::Ref<engine::Text> shapeOrder;  // the object "ShapeOrder"
    static int32_t CurrentAlbumIndex;

    void Awake() override;
};

}  // namespace Doodlery::Logic
