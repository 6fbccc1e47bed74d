#pragma once
#include "platform/core/Component.h"
#include "platform/core/Task.h"

// The theme screens ("ThemeSelect" for classic, "ThemeSelectClassic" for color-block).
class ThemeSelect : public engine::Component {
public:
    void Start() override;
    // `themeIndex` is 1-based.
    void GoLevelSelect(int themeIndex);
    void GoBack();

private:
    engine::Task LoadAfterSound(bool showAd, const char* scene);
    bool leaving_ = false;
};
