#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The level picker: one level picture at a time, next and previous with wrap, and play.
class LevelSelect : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> levelLabel;  // "3 / 8" under the picture, when the scene has one

    void Start() override;
    void UpdateLevelText();
    void GoNext();
    void GoLast();
    void GoBack();
    void GoGamePage();

    static constexpr float kWide = 1.89f;

private:
    engine::Task LoadCurrrSprite();
    bool leaving_ = false;
};
