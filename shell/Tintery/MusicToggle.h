#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Tintery {

// The coloring kit's music on/off button; it shares the stored sound switch with the app-wide one.
class MusicToggle : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> musicOn;
    std::shared_ptr<engine::Sprite> musicOff;
    engine::Ref<engine::Image> musicButton;

    void ToggleMusic();
    void SetImageStatus();

    void Start() override;
};

}  // namespace Tintery
