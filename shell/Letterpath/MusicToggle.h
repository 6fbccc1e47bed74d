#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Letterpath {

// Mutes or unmutes the letter-tracing music for the rest of the process; nothing is stored.
class MusicToggle : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> musicOn;
    std::shared_ptr<engine::Sprite> musicOff;
    engine::Ref<engine::Image> musicButton;

    void ToggleMusic();
    void SetImageStatus();

    void Start() override;
};

}  // namespace Letterpath
