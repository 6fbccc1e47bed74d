#pragma once
#include "shell/EscapeEvent.h"

namespace Tintery {

// The back key of the coloring scenes: back to the menu with the coloring music, or to `sceneName`;
// "Album" stands for the album table of the family that is open.
class EscapeEvent : public ::EscapeEvent {
public:
    void OnEscapeClick() override;
};

}  // namespace Tintery
