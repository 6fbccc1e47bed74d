/*
 * Converts a pixel rectangle of a texture into world size, pivot-relative bounds and uvs, computed
 * on each call from what Create stored.
 */
#include "platform/render/Sprite.h"

#include <utility>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rectPixels,
                                       Vec2 pivotNormalized, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Has to come before the move below, which empties `texture`.
    if (texture) s->name = texture->name;
    s->texture_ = std::move(texture);
    s->rect_ = rectPixels;
    s->pivot_ = pivotNormalized;
    // A zero or negative density would make every size infinite; fall back to the usual 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    return s;
}

Vec2 Sprite::sizeInUnits() const {
    return rect_.size() / pixelsPerUnit_;
}

// A 200x100 pixel rect at 100 pixels per unit with pivot (0.5, 0) gives x from -1 to 1 and y from
// 0 to 1.
Rect Sprite::boundsInUnits() const {
    Vec2 size = sizeInUnits();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
