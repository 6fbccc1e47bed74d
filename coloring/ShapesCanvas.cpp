/*
 * Builds the picture objects of the selected album and links their histories to the images they
 * paint. Awake settles which canvas lives and calls InstantiateShapes, which empties the container
 * and makes inactive objects; a picture with a sprite gets a cloned texture at once, one with just
 * a path is handed to the loader. Update pumps that loader frame by frame.
 */
#include "coloring/ShapesCanvas.h"

#include <string>
#include <vector>

#include "coloring/ShapesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Tintery {

engine::Ref<ShapesCanvas> ShapesCanvas::instance;

ENGINE_STATIC_RESET(Tintery_ShapesCanvas) {
    ShapesCanvas::instance.reset();
}

std::shared_ptr<engine::Sprite> ShapesCanvas::PaintedSprite(const engine::Sprite& line,
                                                             std::shared_ptr<engine::Texture2D> copy) {
    // Measured before `copy` is moved into the sprite, after which the pointer is empty. Pivot and
    // pixels per unit come from `line`, so both sprites lie in the same place at the same scale.
    const engine::Rect whole{0, 0, static_cast<float>(copy->width()), static_cast<float>(copy->height())};
    auto sprite = engine::Sprite::Create(std::move(copy), whole, line.pivot(), line.pixelsPerUnit());
    sprite->name = kCloneSpriteName;
    return sprite;
}

void ShapesCanvas::Update() {
    loader_.Pump();
}

void ShapesCanvas::OnDestroy() {
    loader_.Clear();
}

void ShapesCanvas::Awake() {
    // A duplicate must stop here: InstantiateShapes would point the shared store's histories at
    // objects about to disappear with it.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    InstantiateShapes();
}

void ShapesCanvas::InstantiateShapes() {
    engine::Transform* container = shapesContainer.get();
    if (!container) {
        engine::Log::Error("Shapes Container is undefined");
        return;
    }
    // Copied first: destroying detaches children from the list being walked.
    const std::vector<engine::Transform*> old = container->children();
    for (engine::Transform* child : old) engine::Destroy(&child->gameObject());
    loader_.Clear();

    ShapesManager* store = ShapesManager::instance.get();
    ShapesManager::Album* album = store ? store->SelectedAlbum() : nullptr;
    if (!album) return;

    for (size_t i = 0; i < album->shapes.size(); ++i) {
        ShapesManager::Shape& shape = album->shapes[i];
        // Reset ahead of the skip below, so a picture without an image keeps no link to its old
        // object and its refills find no texture.
        shape.history.imageReference.reset();
        // A sprite in memory wins over the path. A picture with neither, or with a sprite that has
        // no texture, is skipped.
        const bool loads = !shape.sprite && !shape.picturePath.empty();
        if (!loads && (!shape.sprite || !shape.sprite->texture())) {
            // The picture file is missing: the album still opens, this picture stays empty.
            engine::Log::Warning("ShapesCanvas: picture " + std::to_string(i + 1) + " of album " +
                                 std::to_string(store->selectedAlbum + 1) + " has no image");
            continue;
        }
        engine::GameObject* go = engine::Resources::Instantiate(shapePrefab, engine::Vec3{});
        if (!go) {
            engine::Log::Error("ShapesCanvas: the picture template is undefined");
            // Stops the whole loop, since the remaining pictures use the same template.
            return;
        }
        go->transform().setLocalRotation(engine::Quat::identity());
        // "a/cat.png" gives "cat.png". Without a slash, rfind returns npos, and npos + 1 wraps to
        // 0, so the whole path becomes the name.
        go->setName(loads ? shape.picturePath.substr(shape.picturePath.rfind('/') + 1) : shape.sprite->name);
        auto* image = go->GetComponent<engine::Image>();
        if (image) image->sprite = shape.sprite;

        // Parented before it is placed, because the anchored and local positions set below are
        // relative to the parent.
        go->transform().SetParent(container);
        if (engine::RectTransform* rt = go->rectTransform()) {
            rt->setAnchoredPosition({0, 0});
            engine::Vec3 p = rt->localPosition();
            p.z = 0;
            rt->setLocalPosition(p);
        }
        go->transform().setLocalScale({album->shapeScale.x, album->shapeScale.y, 1});
        go->transform().setPosition(album->shapeOffset);
        go->SetActive(false);

        // Without an image the object stays, but its history has nothing to paint.
        if (!image) continue;
        shape.history.imageReference = image;
        if (loads) {
            loader_.Load(store, store->selectedAlbum, static_cast<int>(i), shape.picturePath, image);
            continue;
        }
        // The album's own sprite is never painted.
        image->sprite = PaintedSprite(*shape.sprite, shape.sprite->texture()->Clone());
    }
}

void ShapesCanvas::SetRenderCameraReference(engine::Camera* cam) {
    engine::Canvas* canvas = gameObject().GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject().GetComponentInChildren<engine::Canvas>(true);
    if (canvas && !canvas->worldCamera) canvas->worldCamera = cam;
}

}  // namespace Tintery
