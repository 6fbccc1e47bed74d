#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// What the two finger-paint pads share: the canvas size, the pointer, the strokes smoothed through
// the midpoints of the last three positions, pen and eraser, the color buttons, the toolbox and the
// back key. A pad supplies how a stamp lands on its canvas.
class EP_PaintPad : public engine::Component {
public:
    float textureW = 0;
    float textureH = 0;
    float textureScale = 1;
    engine::Color canvasColorRaw = engine::Color::white();
    engine::Color currentColor = engine::Color::black();
    engine::Color savedColor = engine::Color::black();
    float rawBrushSize = 6;
    float currentBrushSize = 6;
    float eraserBrushSizeScale = 4;
    bool isStartDrawing = false;
    bool isConnectingPaint = false;
    engine::Vec2 currentTouchPos;
    engine::Vec2 previousTouchPos;
    engine::Vec2 previousPreviousTouchPos;

    engine::Ref<engine::RectTransform> toolBox;
    engine::Ref<engine::RectTransform> colorShadow;
    engine::Ref<engine::Button> btnPen;
    engine::Ref<engine::Button> btnEraser;
    engine::Ref<engine::Button> currentTool;
    bool isToolBoxOpen = true;
    bool lastBackKey = false;

    // Bound to controls.
    void OnClickSwitch();
    void OnClickPen();
    void OnClickEraser();
    virtual void OnClickClear() = 0;
    // `obj` is the pressed color button; its image's color is the color it stands for.
    void OnClickColor(engine::GameObject* obj);

    // "Pen" or "Eraser"; any other name changes nothing.
    void ChangeToolTo(const std::string& toolName);
    virtual void ChangeCurrentColorTo(engine::Color newColor);
    static engine::Vec2 MidPoint(engine::Vec2 p1, engine::Vec2 p2);

    // Positions in screen pixels from the bottom-left.
    virtual void OnPressDownDrawPad(engine::Vec2 pos);
    void OnDrawing(engine::Vec2 pos);
    virtual void OnPressUpDrawPad();
    // The paint step; it works on the three stored positions, not on its argument.
    virtual void PaintOnPos(engine::Vec2 targetPos) = 0;

    void Update() override;

protected:
    // The canvas size from the main camera's pixels, the pad's quad in the canvas's aspect; a back
    // key already down when the pad starts counts only after it is let go.
    void SetUpPad();
    // A screen position in canvas pixels. While the screen keeps the size the canvas was made for,
    // that is pos x textureScale; a resized window shows the canvas unchanged, so the point is
    // found on the pad's quad instead.
    engine::Vec2 CanvasPoint(engine::Vec2 pos) const;

    // One paint step of the stroke: when the pointer moved, `segmentsFor(chord)` stamps along the
    // curve from the midpoint behind the previous position to the midpoint ahead of it; on the first
    // step of a stroke, one stamp at the pointer.
    template <class SegmentsFor, class StampAt>
    void PaintStroke(SegmentsFor segmentsFor, StampAt stampAt) const;
    // `segments` points of the quadratic curve, from t = 0 in steps of 1 / segments; t = 1 is left
    // to the next step.
    template <class StampAt>
    static void WalkCurve(engine::Vec2 startPos, engine::Vec2 endPos, engine::Vec2 control1, int segments,
                          StampAt stampAt);

    // Once per frame before the pointer: true when the back key left for the menu this frame.
    bool HandleBackKey();

private:
    // The tool button pressed: it becomes the current tool, opaque, the other one half faded.
    void SelectTool(const engine::Ref<engine::Button>& tool, const engine::Ref<engine::Button>& other,
                    const std::string& toolName);
    void TintTool(const engine::Ref<engine::Button>& button, float alpha);
    int startScreenW_ = 0;
    int startScreenH_ = 0;
};

template <class SegmentsFor, class StampAt>
void EP_PaintPad::PaintStroke(SegmentsFor segmentsFor, StampAt stampAt) const {
    if ((currentTouchPos - previousTouchPos).sqrMagnitude() >= 1e-10f) {
        const engine::Vec2 start = MidPoint(previousTouchPos, previousPreviousTouchPos);
        const engine::Vec2 end = MidPoint(currentTouchPos, previousTouchPos);
        WalkCurve(start, end, previousTouchPos, segmentsFor(engine::Vec2::Distance(start, end)), stampAt);
    }
    if (!isConnectingPaint) stampAt(currentTouchPos);
}

template <class StampAt>
void EP_PaintPad::WalkCurve(engine::Vec2 startPos, engine::Vec2 endPos, engine::Vec2 control1, int segments,
                            StampAt stampAt) {
    if (segments <= 0) return;
    const float step = 1.f / static_cast<float>(segments);
    float t = 0;
    for (int i = 0; i < segments; ++i) {
        const float u = 1 - t;
        stampAt(startPos * (u * u) + control1 * (2 * t * u) + endPos * (t * t));
        t += step;
    }
}
