/*
 * Opens the game at a given level, or the theme screen.
 */
#pragma once
#include "platform/core/Component.h"

// Numbered level buttons.
class SelectLevel : public engine::Component {
public:
    void GoGamePage(int number);
    void GoBack();
};
