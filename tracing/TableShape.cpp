/*
 * Reads a missing ID from the object's name: "Shape-12" gives 12, while an ID already set is kept
 * and a name without "-" leaves -1.
 */
#include "tracing/TableShape.h"

#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"

namespace Letterpath {

engine::Ref<TableShape> TableShape::selectedShape;

ENGINE_STATIC_RESET(Letterpath_TableShape) {
    TableShape::selectedShape.reset();
}

void TableShape::Start() {
    if (ID != -1) return;
    const std::string& name = gameObject().name();
    const size_t dash = name.find('-');
    if (dash != std::string::npos) ID = std::atoi(name.c_str() + dash + 1);
}

}  // namespace Letterpath
