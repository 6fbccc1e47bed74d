#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Letterpath {

// A thumbnail of the album table, named "Shape-<ID>".
class TableShape : public engine::Component {
public:
    enum class StarsNumber { ZERO = 0, ONE = 1, TWO = 2, THREE = 3 };

    static engine::Ref<TableShape> selectedShape;  // the thumbnail chosen last: the shape in play
    int ID = -1;
    StarsNumber starsNumber = StarsNumber::ZERO;
    bool isLocked = true;

    void Start() override;
};

}  // namespace Letterpath
