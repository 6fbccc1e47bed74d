#pragma once
#include <memory>

#include "coloring/PictureLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace engine {
class Camera;
class Sprite;
class Texture2D;
class Transform;
}  // namespace engine

namespace Tintery {

// Container of the open album's picture objects, one per picture, each painting a private copy of
// its picture's texture. The first container made lives across the album table and coloring scenes;
// a later copy destroys itself. Pictures the store knows only by their path load in the background;
// their objects stay without a sprite until the picture and its replayed fills are ready.
class ShapesCanvas : public engine::Component {
public:
    static engine::Ref<ShapesCanvas> instance;

    engine::Ref<engine::Transform> shapesContainer;  // parent of the picture objects
    // Picture object: UI image on a rectangle with its pivot at the centre, and a Shape.
    engine::Template shapePrefab;

    static constexpr const char* kCloneSpriteName = "Clone";

    // Rebuilds the picture objects for the album the store has open, and points every picture's
    // history at its object. Loads still under way for the old objects are dropped.
    void InstantiateShapes();
    // The painted copy's sprite: over the whole of `copy`, placed as `line` is.
    static std::shared_ptr<engine::Sprite> PaintedSprite(const engine::Sprite& line,
                                                         std::shared_ptr<engine::Texture2D> copy);
    PictureLoader& loader() { return loader_; }
    // Gives the container's canvas `cam` unless it already has a camera.
    void SetRenderCameraReference(engine::Camera* cam);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    PictureLoader loader_;
};

}  // namespace Tintery
