/*
 * Collects the frame's draw list and notes an upload for changed sprite textures.
 */
#include "platform/render/HeadlessRenderBackend.h"

#include "platform/render/SpriteRenderer.h"

namespace engine {

void HeadlessRenderBackend::RenderFrame(World& world) {
    ++frames_;
    items_ = Renderer::CollectWorld(world);
    for (const DrawItem& item : items_) {
        if (item.kind != DrawItem::Kind::Sprite) continue;
        Texture2D* tex = item.sprite->sprite->texture().get();
        if (tex && tex->dirty()) {
            tex->NoteUpload();
            // Clearing the flag here keeps a texture shared by several sprites from being noted
            // twice.
            tex->ClearDirty();
        }
    }
}

}  // namespace engine
