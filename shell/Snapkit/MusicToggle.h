#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Snapkit {

// The music on/off button of the app-wide channels. Its state is the stored sound switch, so it
// also turns every effect on or off.
class MusicToggle : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> musicOn;
    std::shared_ptr<engine::Sprite> musicOff;
    engine::Ref<engine::Image> musicButton;

    void ToggleMusic();
    void SetImageStatus();

    void Start() override;
};

}  // namespace Snapkit
