#pragma once
#include "coloring/ConfirmDialog.h"

namespace Letterpath {

// A confirmation dialog ("ResetConfirmDialog", "ExitConfirmDialog"): the coloring book's, over the
// activity's white area "WhiteArea". Whether it is showing is its animator's bool "On".
class Dialog : public Tintery::ConfirmDialog {
public:
    bool IsShowing() const;

    void Start() override;
};

}  // namespace Letterpath
