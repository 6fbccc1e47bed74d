#pragma once
#include "coloring/ConfirmDialog.h"

namespace Doodlery::Logic {

// The board's trash dialog: the coloring book's yes/no dialog, over the object "whiteArea".
class FreeDrawConfirmDialog : public Tintery::ConfirmDialog {};

}  // namespace Doodlery::Logic
