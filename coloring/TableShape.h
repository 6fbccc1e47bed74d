#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Tintery {

// A tile of the album table: one picture of the open album.
class TableShape : public engine::Component {
public:
    int ID = -1;                                   // 1-based picture number
    static engine::Ref<TableShape> selectedShape;  // the tile tapped last
};

}  // namespace Tintery
