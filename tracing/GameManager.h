#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "tracing/Path.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider2D;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace Letterpath {

class CompoundShape;
class Pencil;
class Shape;
class ShapesManager;
class Timer;
class WinDialog;

// The game scene: creates the chosen shape, turns the finger's drag into the fill of the current
// path, completes paths and shapes, rates and stores the play, and moves to the next shape.
class GameManager : public engine::Component {
public:
    bool isRunning = true;
    engine::Ref<Pencil> currentPencil;
    engine::Ref<engine::Text> shapeOrder;
    engine::Ref<engine::Text> writeText;
    engine::Ref<Letterpath::Path> path;
    engine::Ref<engine::Transform> shapeParent;
    engine::Ref<Shape> shape;
    engine::Ref<engine::Image> pathFillImage;
    engine::Vec3 clickPostion;
    engine::Vec2 direction;
    float angle = 0;
    float angleOffset = 0;
    float fillAmount = 0;
    float clockWiseSign = 1;
    engine::Ref<engine::GameObject> hand;
    engine::Vec3 cursorDefaultSize{1, 1, 1};
    engine::Vec3 cursorClickSize{1, 1, 1};
    float targetQuarter = 90;
    engine::Ref<engine::AudioSource> effectsAudioSource;
    engine::Ref<engine::GameObject> brightEffect;
    engine::Ref<Timer> timer;
    engine::Ref<WinDialog> winDialog;
    std::shared_ptr<engine::AudioClip> completedSFX, correctSFX, lockedSFX;
    engine::Ref<engine::Collider2D> hit2d;
    engine::Ref<ShapesManager> shapesManager;
    static engine::Ref<CompoundShape> compoundShape;
    engine::Ref<engine::Image> shapePicture;

    void CreateShape();
    void NextShape();
    void PreviousShape();
    void ResetShape();
    void CheckPathComplete();
    bool CheckShapeComplete() const;
    void OnShapeComplete();
    void SaveShapeStatus(const std::vector<Shape*>& shapes);
    void StartAutoTracing(Shape* s);
    void PlayCorrectSFX();
    void SetShapeOrderColor();
    void EnableHand();
    void DisableHand();
    void ResetPath();
    void SetHandDefaultSize();
    void SetHandClickSize();
    void EnableGameManager() { isRunning = true; }
    void DisableGameManager() { isRunning = false; }
    // Makes `pencil` the crayon in use.
    void SelectPencil(Pencil* pencil);

    // The pointer in screen pixels, and whether it went down or up this frame.
    static engine::Vec2 PointerPosition();
    static bool PointerPressed();
    static bool PointerReleased();
    // The second audio source of the object "AudioSources", whose volume the effects take.
    static engine::AudioSource* EffectsSource(engine::World& world);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartPath(engine::Collider2D* start);
    void RadialFill();
    void LinearFill();
    void PointFill();
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip);
    engine::Vec3 PointerWorld() const;
    engine::Collider2D* ColliderUnderPointer() const;
    // The letters of the shape in play: every letter of the word, or the single shape.
    std::vector<Shape*> PlayedShapes() const;
    int SelectedID() const;
    engine::Ref<engine::GameObject> current_;  // the created shape object
};

}  // namespace Letterpath
