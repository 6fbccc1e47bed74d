/*
 * Covers the component's rectangle with two triangles, mapping the corners of uvRect onto its
 * corners and giving each vertex the same draw colour. Without a RectTransform the list is empty.
 */
#include "platform/ui/RawImage.h"

#include "platform/core/RectTransform.h"

namespace engine {

std::vector<UIVertex> RawImage::BuildGeometry() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    const Color c = drawColor();
    auto v = [&](float fx, float fy) {
        return UIVertex{{r.x + r.width * fx, r.y + r.height * fy, 0},
                        {uvRect.x + uvRect.width * fx, uvRect.y + uvRect.height * fy},
                        c};
    };
    return {v(0, 0), v(1, 0), v(1, 1), v(0, 0), v(1, 1), v(0, 1)};
}

}  // namespace engine
