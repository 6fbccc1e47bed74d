#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Letterpath {

// A crayon: a button whose animation flag "RunScale" shows it as chosen.
class Pencil : public engine::Component {
public:
    engine::Color value = engine::Color::white();
};

}  // namespace Letterpath
