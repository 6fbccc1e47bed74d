#pragma once
#include <functional>

#include "shell/EscapeEvent.h"

// The back key of a puzzle screen: does what the screen's own back button does.
class PuzzleEscape : public EscapeEvent {
public:
    std::function<void()> onEscape;
    void OnEscapeClick() override {
        if (onEscape) onEscape();
    }
};
