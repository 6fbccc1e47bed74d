#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class Collider2D;
class GameObject;
class Image;
}  // namespace engine

namespace Letterpath {
class Shape;
}

namespace Letterpath::Letterpath {

// One guide stroke of a shape: a fillable image that shows the traced part, a start point and
// numbered markers at its ends. Named "Path-<from>-<to>"; the two numbers identify it in storage.
class Path : public engine::Component {
public:
    enum class ShapeType { Horizontal = 0, Vertical = 1 };
    enum class FillMethod { Radial = 0, Linear = 1, Point = 2 };

    bool flip = false;
    bool completed = false;
    FillMethod fillMethod = FillMethod::Radial;
    ShapeType type = ShapeType::Vertical;
    float offset = 90;
    float completeOffset = 0.85f;
    engine::Ref<engine::GameObject> firstNumber, secondNumber;
    bool autoFill = false;
    bool quarterRestriction = true;
    float radialAngleOffset = 0;
    engine::Ref<::Letterpath::Shape> shape;
    // Authoring data of a radial path, for the demonstration: the arc's radius in local units and
    // its extent in degrees from its start.
    float radius = 0;
    float arc = 360;

    void SetNumbersStatus(bool status);
    void SetNumbersVisibility(bool visible);
    void EnableStartCollider();
    void DisableStartCollider();
    void AutoFill();
    void Reset();
    // Stops a running fill or drain.
    void StopFillTask();

    engine::Image* FillImage() const;  // the direct child tagged "Fill"
    engine::Collider2D* StartCollider() const;
    std::vector<engine::GameObject*> Markers() const;  // children tagged "Number" of "Numbers"
    // The path's two ends in world units, start first (a linear path's flip swaps them).
    void LinearEnds(engine::Vec2& start, engine::Vec2& end) const;
    // The point at fraction t of the way along the path, in world units.
    engine::Vec3 GuidePoint(float t) const;
    // "Path-1-2" gives 1 and 2; false for another name.
    bool Numbers(int& from, int& to) const;

    void Awake() override;

private:
    engine::Task FillTo(float target, float step, float every);
    engine::TaskHandle fillTask_;
};

}  // namespace Letterpath::Letterpath
