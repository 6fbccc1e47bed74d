/*
 * Turns a tap release on a picture into one flood fill request. A press stamps its pointer with
 * the current frame, and Update keeps the latest frame that had two or more touches; the release
 * compares the two to drop pinches. What remains goes from screen point to local point to texture
 * pixel, where the old color is read before FloodFill gets the texture, the pixel and the brush
 * color.
 */
#include "coloring/Shape.h"

#include <cmath>

#include "coloring/Brush.h"
#include "coloring/CameraDrag.h"
#include "coloring/CameraZoom.h"
#include "coloring/FloodFill.h"
#include "coloring/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace Tintery {

namespace {

// Truncation toward zero, or false for a coordinate off the texture (NaN and infinities included),
// which must never reach an integer conversion.
bool PixelIndex(float v, int size, int& out) {
    if (!std::isfinite(v)) return false;
    // -0.4 truncates to -0, which is not below 0, so it still counts as pixel 0, while 512 on a
    // 512-pixel side is refused.
    const double t = std::trunc(static_cast<double>(v));
    if (t < 0 || t >= static_cast<double>(size)) return false;
    out = static_cast<int>(t);
    return true;
}

}  // namespace

// A rectangle 400 wide over a texture 1000 wide maps local x 100 to 100 / 400 * 1000 + 500 = 750.
// The right edge, 200, maps to 1000, one past the last pixel, and a zero-sized rectangle gives
// infinity or NaN; PixelIndex refuses both.
engine::Vec2 Shape::LocalPointToPixel(engine::Vec2 local, engine::Vec2 rectSize, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {local.x / rectSize.x * w + w * 0.5f, local.y / rectSize.y * h + h * 0.5f};
}

void Shape::OnPointerDown(engine::PointerEventData& e) {
    pressFrame_[e.pointerId] = world().time().frames;
}

void Shape::Update() {
    if (engine::Input::touchCount() >= 2) lastMultiTouchFrame_ = world().time().frames;
}

bool Shape::PinchedSincePress(int pointerId) const {
    auto it = pressFrame_.find(pointerId);
    // Equality counts as a pinch: for a press at frame 100, two touches last seen at frame 100 or
    // later block the tap, at 99 they don't.
    return it != pressFrame_.end() && lastMultiTouchFrame_ >= it->second;
}

void Shape::OnPointerUp(engine::PointerEventData& e) {
    const bool pinched = PinchedSincePress(e.pointerId);
    // Erased after the pinch test that reads it and ahead of the exits below, so a refused tap
    // leaves no stale press frame.
    pressFrame_.erase(e.pointerId);
    // The gesture moved or zoomed the view; on desktops only the left button paints.
    if (CameraDrag::isCameraMoved || CameraZoom::isCameraZooming || pinched) return;
    if (!engine::Input::isMobile() && e.pointerId != engine::PointerEventData::kMouseLeft) return;

    engine::RectTransform* rect = gameObject().rectTransform();
    engine::Vec2 local;
    if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position,
                                                                                   e.pressEventCamera, local))
        return;

    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("Image is undefined");
        return;
    }
    if (!image->sprite) {
        engine::Log::Error("Sprite is undefined");
        return;
    }
    const std::shared_ptr<engine::Texture2D>& texture = image->sprite->texture();
    if (!texture) {
        engine::Log::Error("Texture is undefined");
        return;
    }

    const engine::Vec2 pixel = LocalPointToPixel(local, rect->size(), texture->width(), texture->height());
    int px = 0, py = 0;
    // A release off the picture (the press began on it) reads nothing and fills nothing.
    if (!PixelIndex(pixel.x, texture->width(), px) || !PixelIndex(pixel.y, texture->height(), py)) return;
    const engine::Color32 oldColor = texture->GetPixel32(px, py);

    GameManager* screen = GameManager::instance.get();
    Brush* brush = screen ? screen->currentBrush.get() : nullptr;
    FloodFill* fill = FloodFill::instance.get();
    if (!brush || !fill) return;
    fill->Fill(texture, pixel, brush->value.to32(), oldColor, true, true);
}

}  // namespace Tintery
