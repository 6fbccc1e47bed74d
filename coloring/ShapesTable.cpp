/*
 * Builds one tile per picture of the open album and gives each tile its painted sprite later, a
 * few per frame. Start builds the tiles through CreateShapes, which fills two lists: the static
 * tile list and tilePictures_, the images still to be supplied. Update goes through tilePictures_
 * every frame, so pictures that finish loading late are still picked up. The album's
 * lastSelectedShape ties the parts together: it picks the page opened at start and the tile
 * painted first, and page changes from the scroller write it back.
 */
#include "coloring/ShapesTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coloring/Group.h"
#include "coloring/Pointer.h"
#include "coloring/ShapesCanvas.h"
#include "coloring/ShapesManager.h"
#include "coloring/TableShape.h"
#include "coloring/UIEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/PromotionObjects.h"

namespace Tintery {

std::vector<engine::Ref<TableShape>> ShapesTable::shapes;

// The tile list is static and outlives any one table, so it has to be emptied here as well as in
// Start and CreateShapes.
ENGINE_STATIC_RESET(Tintery_ShapesTable) {
    ShapesTable::shapes.clear();
}

namespace {

// A tile's picture is only a picture: whatever would take a tap or run the screen's events on it
// goes, so the tile's own button gets the tap.
void StripHandlers(engine::GameObject& copy) {
    for (const auto& c : copy.components()) {
        engine::Component* comp = c.get();
        // The handler interfaces are tested on the object's real type, so a component that
        // implements just one of them is removed too.
        if (dynamic_cast<UIEvents*>(comp) || dynamic_cast<engine::IPointerDownHandler*>(comp) ||
            dynamic_cast<engine::IPointerUpHandler*>(comp) ||
            dynamic_cast<engine::IPointerClickHandler*>(comp) ||
            dynamic_cast<engine::IPointerEnterHandler*>(comp) ||
            dynamic_cast<engine::IPointerExitHandler*>(comp))
            engine::Destroy(comp);
    }
}

}  // namespace

void ShapesTable::Start() {
    shapes.clear();
    // The page opened shows its picture from the first frame: one still loading is finished now.
    if (ShapesManager* store = ShapesManager::instance.get(); store && ShapesCanvas::instance)
        if (ShapesManager::Album* album = store->SelectedAlbum())
            ShapesCanvas::instance->loader().Finish(store->selectedAlbum, album->lastSelectedShape);
    CreateShapes();
    ShapesManager* store = ShapesManager::instance.get();
    if (ScrollSlider* slider = world().FindObjectOfType<ScrollSlider>();
        slider && saveLastSelectedGroup && store) {
        if (ShapesManager::Album* album = store->SelectedAlbum()) {
            const int perPage = std::max(1, shapesPerGroup);
            // Rounds up so that a part-filled last page counts: 25 pictures at 12 per page give
            // (25 + 11) / 12 = 3 pages, and picture index 24 opens page 2. An empty album has 0
            // pages, so the test below falls back to page 0.
            const int pages = (static_cast<int>(album->shapes.size()) + perPage - 1) / perPage;
            const int page = album->lastSelectedShape / perPage;
            slider->currentGroupIndex = page >= 0 && page < pages ? page : 0;
        }
    }
    AdsInit::InitBanner();
    if (Config::sharedConfig && Config::sharedConfig->isSupportPush) {
        PromotionObjects::ShowItem(true);
        PromotionObjects::ShowList(true);
    }
}

void ShapesTable::CreateShapes() {
    ShapesManager* store = ShapesManager::instance.get();
    if (!store) return;
    // Both lists are emptied together because their entries belong to the same build. This happens
    // before the album is looked up, so a store without a selected album leaves them empty rather
    // than stale.
    shapes.clear();
    tilePictures_.clear();
    ShapesManager::Album* album = store->SelectedAlbum();
    const int count = album ? static_cast<int>(album->shapes.size()) : 0;
    const engine::World& w = world();
    // A 1080 x 1920 screen with ratio 0.5 gives 0.5 * 1080 / 1920 = 0.28. The casts keep the
    // division from being done in integers, and a height of 0 uses the plain ratio instead of
    // dividing by zero.
    const float s = w.screenHeight() > 0 ? contentScaleRatio * static_cast<float>(w.screenWidth()) /
                                               static_cast<float>(w.screenHeight())
                                         : contentScaleRatio;
    const int perPage = std::max(1, shapesPerGroup);
    engine::GameObject* page = nullptr;
    for (int i = 0; i < count; ++i) {
        // A new page starts at pictures 0, 12, 24 and so on with 12 per page. The tiles that
        // follow go on that page until the next multiple.
        if (i % perPage == 0) {
            page = Group::CreateGroup(shapesGroupPrefab, groupsParent.get(), i / perPage, columnsPerGroup);
            if (page && !EnableGroupGridLayout)
                if (auto* grid = page->GetComponent<engine::GridLayoutGroup>()) grid->setEnabled(false);
            if (createGroupsPointers)
                Pointer::CreatePointer(i / perPage, page, pointerPrefab, pointersParent.get());
        }
        // When the page could not be created, the tile hangs directly under the groups' parent
        // instead of being lost.
        engine::GameObject* tile =
            engine::Resources::Instantiate(tableShapePrefab, page ? &page->transform() : groupsParent.get());
        if (!tile) continue;
        TableShape* tableShape = tile->GetComponent<TableShape>();
        if (!tableShape) tableShape = &tile->AddComponent<TableShape>();
        // ID and name come from the picture index, not from the number of tiles made, so a skipped
        // tile does not shift the ones after it. AlbumShapeEvent subtracts the 1 again.
        tableShape->ID = i + 1;
        tile->setName("Shape-" + std::to_string(i + 1));
        tile->transform().setLocalScale({1, 1, 1});
        if (engine::RectTransform* rt = tile->rectTransform()) {
            rt->setOffsetMin({0, 0});
            rt->setOffsetMax({0, 0});
        }

        engine::Transform* content = tile->transform().Find("Content");
        engine::GameObject* copy =
            engine::Resources::Instantiate(shapePrefab, content ? content : &tile->transform());
        const ShapesManager::Shape::History& history = album->shapes[static_cast<size_t>(i)].history;
        if (copy) {
            StripHandlers(*copy);
            engine::Image* image = copy->GetComponent<engine::Image>();
            engine::Image* painted = history.imageReference.get();
            if (!painted) engine::Log::Info("instance is null");
            if (image && painted) {
                // The painted copy comes when the tile is on screen (white until then).
                image->sprite = nullptr;
                // The picture index is stored, not the painted image, so ShowTilePictures looks
                // the image up afresh each frame and notices one that has since gone.
                tilePictures_.push_back({image, i});
                image->preserveAspect = true;
                // Depth stays 1: a flat scale would leave the tile's picture without an inverse.
                copy->transform().setLocalScale({s, s, 1});
                if (engine::RectTransform* rt = copy->rectTransform()) {
                    rt->anchorMin = {0, 0};
                    rt->anchorMax = {1, 1};
                    rt->setOffsetMin({0, 0});
                    rt->setOffsetMax({0, 0});
                }
                image->setEnabled(true);
            } else if (image) {
                image->setEnabled(false);  // no picture: the tile stays empty
            }
        }

        if (auto* button = tile->GetComponent<engine::Button>()) {
            // The listener holds a Ref and checks it when tapped, so a tap does nothing once the
            // tile is gone. UIEvents is also looked up at that moment, not when the tile is built.
            button->onClick.AddListener([t = engine::Ref<TableShape>(tableShape)] {
                UIEvents* events = UIEvents::instance.get();
                if (events && t) events->AlbumShapeEvent(t.get());
            });
        }
        tile->SetActive(true);
        shapes.emplace_back(tableShape);
    }
    engine::Log::Info(count == 0 ? "There are no Shapes found" : "New shapes have been created");
}

void ShapesTable::OnScrollSliderMessage(const std::string& operation, int groupIndex) {
    if (operation == "OnChangeGroup") OnChangeGroup(groupIndex);
}

void ShapesTable::OnChangeGroup(int currentGroup) {
    if (!saveLastSelectedGroup) return;
    ShapesManager* store = ShapesManager::instance.get();
    ShapesManager::Album* album = store ? store->SelectedAlbum() : nullptr;
    if (!album) return;
    // One tile per page: the page is the picture. With more, a picture already on the page stays.
    const int perPage = std::max(1, shapesPerGroup);
    // With 12 per page and picture 17 selected, page 1 keeps 17 because 17 / 12 = 1, while page 2
    // moves the selection to 24, its first picture.
    if (album->lastSelectedShape / perPage != currentGroup) album->lastSelectedShape = currentGroup * perPage;
}

bool ShapesTable::OnScreen(const engine::Image& image) const {
    const engine::RectTransform* rt = image.gameObject().rectTransform();
    if (!rt) return false;
    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // The box starts inside out, so the first corner sets both ends and the others widen it. The
    // result encloses the image even when it is rotated.
    engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const engine::Vec3& c : corners) {
        const engine::Vec2 p = engine::RectTransformUtility::WorldToScreenPoint(nullptr, c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const engine::World& w = world();
    // Overlap with the screen is enough, touching is not: a tile spanning x from -50 to 0 is off
    // screen, one spanning -50 to 1 is on it.
    return hi.x > 0 && hi.y > 0 && lo.x < static_cast<float>(w.screenWidth()) &&
           lo.y < static_cast<float>(w.screenHeight());
}

void ShapesTable::ShowTilePictures() {
    ShapesManager* store = ShapesManager::instance.get();
    ShapesManager::Album* album = store ? store->SelectedAlbum() : nullptr;
    if (!album) return;
    // The renderer uploads every picture it is given, on screen or not: a tile gets its picture once
    // it shows, the page opened first, and a few a frame.
    const int first = album->lastSelectedShape;
    int budget = kTilePicturesPerFrame;
    auto show = [&](TilePicture& t) {
        engine::Image* image = t.image.get();
        // Entries are not removed from the list, so one whose image is gone or whose index no
        // longer fits the album is passed over.
        if (!image || t.shape < 0 || static_cast<size_t>(t.shape) >= album->shapes.size()) return;
        engine::Image* painted = album->shapes[static_cast<size_t>(t.shape)].history.imageReference.get();
        if (!painted) {
            image->sprite = nullptr;
            image->setEnabled(false);  // the picture turned out missing
            return;
        }
        // A sprite still loading leaves the tile white and is tried again next frame. A tile
        // already up to date costs no budget, and with the budget spent the costlier screen test
        // below is not reached.
        if (!painted->sprite || image->sprite == painted->sprite || budget == 0) return;
        // Only a blank tile waits until it is visible. One that already shows a sprite takes its
        // replacement even off screen, and the selected picture never waits.
        if (!image->sprite && t.shape != first && !OnScreen(*image)) return;
        image->sprite = painted->sprite;  // the painted copy, shared, not copied
        --budget;
    };
    // The selected picture gets the first claim on the budget. With 1 per frame, the other tiles
    // start a frame later if it takes its sprite now.
    for (TilePicture& t : tilePictures_)
        if (t.shape == first) show(t);
    for (TilePicture& t : tilePictures_)
        if (t.shape != first) show(t);
}

void ShapesTable::Update() {
    ShowTilePictures();
    engine::Transform* target = lastShape.get();
    engine::Transform* bright = shapeBright.get();
    if (!target || !bright) return;
    const float a = target->position().magnitude();
    const float b = bright->position().magnitude();
    if (std::fabs(a - b) > 1e-5f * std::max({1.f, a, b})) bright->setPosition(target->position());
}

}  // namespace Tintery
