#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace Tintery {

class Brush;
class CameraDrag;

// Controller of the coloring screen ("Game"): shows the open album's current picture, moves between
// pictures, clears one, keeps the desktop cursor in step with the pointer and the brush, and asks
// for the banner. Taps on the picture itself are handled by Shape.
class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> instance;

    // Per-frame input (cursor size, arrow keys) runs only while true; the trash dialog clears it.
    // Taps on the picture are not gated by it.
    bool interactable = false;
    // Set by the picture area's pointer-enter and pointer-exit handlers; the pan and zoom
    // controllers work only while it is true.
    bool pointerInShapeArea = false;
    // On-screen pointer for desktops: a sprite renderer with a child "Shadow" that has one too.
    engine::Ref<engine::GameObject> cursor;
    std::shared_ptr<engine::Sprite> arrowSprite;  // cursor outside the picture area
    engine::Ref<engine::Text> shapeOrder;         // "3/12"
    engine::Ref<Brush> currentBrush;              // its color fills
    engine::Vec3 cursorDefaultSize{1, 1, 1};
    engine::Vec3 cursorClickSize{1, 1, 1};
    engine::Ref<engine::Camera> middleCamera;  // renders the picture container
    engine::Ref<CameraDrag> cameraDrag;        // looked up at start

    static constexpr float kBannerPeriod = 30;
    // Wider screens than this move "PreviousButton" clear of the rounded corner.
    static constexpr float kWideAspect = 2.1f;

    // The live controller's flag; false while no coloring screen lives.
    static bool PointerInShapeArea() { return instance && instance->pointerInShapeArea; }

    void NextShape();
    void PreviousShape();
    // Reverts every applied fill of the current picture (on the next frame) and forgets its history.
    void CleanCurrentShape();
    void LoadCurrentShape();
    void SetShapeOrder();
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentBrush();
    void SetCursorClickSize();
    void SetCursorDefaultSize();
    // Places the cursor at a screen position (pixels), through the main camera.
    void DrawCursor(engine::Vec3 clickPosition);
    void HandleInput();
    void ShowBanner();
    void GoRate();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Hides the picture object of `index` in the open album, if it has one.
    static void HideShape(int index);
};

}  // namespace Tintery
