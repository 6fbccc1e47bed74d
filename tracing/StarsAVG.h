#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Letterpath {

// The mean stars per shape of one album, rounded down, as three stars on the main scene.
class StarsAVG : public engine::Component {
public:
    std::array<engine::Ref<engine::Image>, 3> stars;
    std::string shapesManagerReference;
    std::shared_ptr<engine::Sprite> starOn, starOff;

    // Stars lit for `collected` stars in an album of `shapes` shapes; none for an empty album.
    static int Rate(int collected, int shapes);

    void Start() override;

private:
    engine::Task Show();
};

}  // namespace Letterpath
