#pragma once
#include "coloring/Group.h"
#include "coloring/Pointer.h"
#include "coloring/ScrollSlider.h"

namespace Letterpath {

// The coloring book's pages and indicators serve the album tables as they are.
using Group = Tintery::Group;
using Pointer = Tintery::Pointer;

// The coloring book's pager, started by the table builder once the pages exist instead of at scene
// start, and without the wide-screen shift.
class ScrollSlider : public Tintery::ScrollSlider {
public:
    void Start() override {}
};

}  // namespace Letterpath
