/*
 * Turns touch or mouse input into smoothed strokes and handles the tool, color and toolbox
 * buttons. Update opens a stroke on a press, feeds held frames to OnDrawing and closes the stroke
 * on release. Three stored canvas positions and isConnectingPaint carry the stroke from frame to
 * frame. SetUpPad has to run before the first Update, because CanvasPoint relies on the sizes it
 * stores.
 */
#include "paintpad/EP_PaintPad.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace {

// The primary pointer of this frame: the only touch, or else the left mouse button.
struct Pointer {
    Vec2 position;
    bool down = false;
    bool held = false;
    bool up = false;
};

Pointer ReadPointer() {
    Pointer p;
    if (Input::touchCount() == 1) {
        const Touch t = Input::GetTouch(0);
        p.position = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A new touch is both down and held, which Update needs to open a stroke; an ended one
        // adds no stamp.
        p.held = !p.up;
        return p;
    }
    p.position = Input::mousePosition();
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    return p;
}

bool OverControl(Vec2 screen) {
    const EventSystem* events = EventSystem::current();
    return events && !events->RaycastAll(screen).empty();
}

}  // namespace

void EP_PaintPad::SetUpPad() {
    lastBackKey = Input::GetKey(KeyCode::Escape);
    World& w = world();
    startScreenW_ = w.screenWidth();
    startScreenH_ = w.screenHeight();
    const Camera* cam = Camera::main();
    const float pixelW = cam ? static_cast<float>(cam->pixelWidth()) : static_cast<float>(startScreenW_);
    const float pixelH = cam ? static_cast<float>(cam->pixelHeight()) : static_cast<float>(startScreenH_);
    textureW = pixelW * textureScale;
    textureH = pixelH * textureScale;
    transform().setLocalScale({textureH > 0 ? textureW / textureH : 1.f, 1, 1});
}

Vec2 EP_PaintPad::CanvasPoint(Vec2 pos) const {
    const World& w = world();
    const Camera* cam = Camera::main();
    if (!cam || (w.screenWidth() == startScreenW_ && w.screenHeight() == startScreenH_))
        return pos * textureScale;
    // The quad spans -0.5 to 0.5 locally, so local.x 0.25 on an 800 wide canvas gives 600.
    const Vec3 local = transform().InverseTransformPoint(cam->ScreenToWorldPoint({pos.x, pos.y, 0}));
    return {(local.x + 0.5f) * textureW, (local.y + 0.5f) * textureH};
}

bool EP_PaintPad::HandleBackKey() {
    const bool held = Input::GetKey(KeyCode::Escape);
    // Acts on the change from up to down, so a key kept down does not request the menu every
    // frame.
    if (held && !lastBackKey) {
        lastBackKey = true;
        SceneManager::LoadSceneAsync("menu");
        return true;
    }
    lastBackKey = held;
    return false;
}

void EP_PaintPad::Update() {
    if (HandleBackKey()) return;
    const Pointer p = ReadPointer();
    if (p.held) {
        // Controls are tested at the press alone, so a stroke begun on the canvas may run across a
        // button.
        if (p.down && !OverControl(p.position)) {
            isStartDrawing = true;
            OnPressDownDrawPad(p.position);
        }
        if (isStartDrawing) OnDrawing(p.position);
    }
    if (p.up && isStartDrawing) {
        isStartDrawing = false;
        OnPressUpDrawPad();
    }
}

void EP_PaintPad::OnPressDownDrawPad(Vec2 pos) {
    // With both earlier positions equal, the first curve starts exactly at the press point.
    previousPreviousTouchPos = previousTouchPos = CanvasPoint(pos);
}

void EP_PaintPad::OnPressUpDrawPad() {
    isConnectingPaint = false;
}

void EP_PaintPad::OnDrawing(Vec2 pos) {
    currentTouchPos = CanvasPoint(pos);
    // A resting pointer must not shift the positions. After x = 0 and 10 the curve has reached 5;
    // storing 10 again would start the next curve at 10 and leave a gap.
    if (isConnectingPaint && (currentTouchPos - previousTouchPos).sqrMagnitude() < 1e-10f) return;
    PaintOnPos(currentTouchPos);
    previousPreviousTouchPos = previousTouchPos;
    previousTouchPos = currentTouchPos;
    isConnectingPaint = true;
}

Vec2 EP_PaintPad::MidPoint(Vec2 p1, Vec2 p2) {
    return {(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f};
}

void EP_PaintPad::ChangeCurrentColorTo(Color newColor) {
    currentColor = newColor;
}

void EP_PaintPad::ChangeToolTo(const std::string& toolName) {
    if (toolName == "Pen") {
        currentBrushSize = rawBrushSize;
        ChangeCurrentColorTo(savedColor);
    } else if (toolName == "Eraser") {
        // Saved before the canvas color replaces it, so the pen can restore it.
        savedColor = currentColor;
        currentBrushSize = rawBrushSize * eraserBrushSizeScale;
        ChangeCurrentColorTo(canvasColorRaw);
    }
}

void EP_PaintPad::TintTool(const Ref<Button>& button, float alpha) {
    if (!button) return;
    if (Image* image = button->gameObject().GetComponent<Image>()) image->color = {1, 1, 1, alpha};
}

void EP_PaintPad::SelectTool(const Ref<Button>& tool, const Ref<Button>& other, const std::string& toolName) {
    // Pressing the active tool again must do nothing: a second "Eraser" would save the canvas
    // color as the pen's, and a second "Pen" would bring back an older color.
    if (currentTool && currentTool == tool.get()) return;
    currentTool = tool;
    TintTool(tool, 1);
    TintTool(other, 0.5f);
    ChangeToolTo(toolName);
}

void EP_PaintPad::OnClickPen() {
    SelectTool(btnPen, btnEraser, "Pen");
}

void EP_PaintPad::OnClickEraser() {
    SelectTool(btnEraser, btnPen, "Eraser");
}

void EP_PaintPad::OnClickColor(GameObject* obj) {
    // A color picked now would make the eraser paint with it.
    if (currentTool && currentTool == btnEraser.get()) return;
    if (!obj) return;
    if (colorShadow) colorShadow->setLocalPosition(obj->transform().localPosition());
    if (const Image* image = obj->GetComponent<Image>()) ChangeCurrentColorTo(image->color);
}

void EP_PaintPad::OnClickSwitch() {
    isToolBoxOpen = !isToolBoxOpen;
    if (!toolBox) return;
    Vec3 p = toolBox->localPosition();
    // The move is relative, so isToolBoxOpen has to match where the box initially stands: from
    // open, the first press lowers it by 100.
    p.y += isToolBoxOpen ? 100.f : -100.f;
    toolBox->setLocalPosition(p);
}
