/*
 * Builds the album table in a coroutine and leaves a copy of its data for later scenes. Awake
 * picks the album and starts CreateShapes, which makes pages and thumbnails, stills each playable
 * shape into a picture and lets SettingUpShape apply the stored lock and stars. That step also
 * adds to `collectedStars` and picks the page to open, so the label and the pager's Init come
 * after the loop. Update then keeps the highlight on `lastShape`.
 */
#include "tracing/ShapesTable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tracing/CompoundShape.h"
#include "tracing/DataManager.h"
#include "tracing/ScrollSlider.h"
#include "tracing/Shape.h"
#include "tracing/ShapesManager.h"
#include "tracing/TableShape.h"
#include "tracing/UIEvents.h"

namespace Letterpath {

std::vector<engine::Ref<TableShape>> ShapesTable::shapes;

ENGINE_STATIC_RESET(Letterpath_ShapesTable) {
    ShapesTable::shapes.clear();
}

namespace {

// KeepThumbnails finds the previous build's object by this name, so creation and lookup must share
// it.
constexpr const char* kKeptName = "TableShapes";

void SetChildActive(engine::Transform& parent, const std::string& name, bool on) {
    if (engine::Transform* t = parent.Find(name)) t->gameObject().SetActive(on);
}

}  // namespace

void ShapesTable::Awake() {
    shapesManager = ShapesManager::InUse();
    // CreateShapes adds to this total without zeroing it first.
    collectedStars = 0;
    shapes.clear();
    if (!shapesManager) return;
    StartCoroutine(CreateShapes());
}

engine::Task ShapesTable::CreateShapes() {
    co_await engine::NextFrame();
    shapes.clear();
    built_.clear();
    // Looked up again after the wait, because the manager may have gone during that frame.
    ShapesManager* m = shapesManager.get();
    if (!m) co_return;
    const engine::World& w = world();
    // The longer screen side in thousands of pixels: 1920 x 1080 gives 1.92.
    const float r = static_cast<float>(std::max(w.screenWidth(), w.screenHeight())) / 1000.f;
    // Pages and pointers stay hidden while they are filled and are shown again at the end.
    if (engine::Transform* p = pointersParent.get()) p->gameObject().SetActive(false);
    if (engine::Transform* g = groupsParent.get()) g->gameObject().SetActive(false);

    const int n = m->count();
    // At least 1, since the loop divides by it.
    const int perPage = std::max(1, shapesPerGroup);
    engine::GameObject* page = nullptr;
    int g = 0;
    for (int i = 0; i < n; ++i) {
        const int ID = i + 1;
        // With 12 per page, i = 0, 12 and 24 open pages 0, 1 and 2, while i = 13 stays on page 1.
        if (i % perPage == 0) {
            g = i / perPage;
            page = Group::CreateGroup(shapesGroupPrefab, groupsParent.get(), g, columnsPerGroup);
            if (page && !EnableGroupGridLayout)
                if (auto* grid = page->GetComponent<engine::GridLayoutGroup>()) grid->setEnabled(false);
            if (createGroupsPointers) Pointer::CreatePointer(g, page, pointerPrefab, pointersParent.get());
        }
        // Without a page the thumbnail goes straight under the groups' parent. A failed thumbnail
        // is skipped, but later IDs keep their values because they come from i.
        engine::GameObject* thumb =
            engine::Resources::Instantiate(shapePrefab, page ? &page->transform() : groupsParent.get());
        if (!thumb) continue;
        TableShape* tableShape = thumb->GetComponent<TableShape>();
        if (!tableShape) tableShape = &thumb->AddComponent<TableShape>();
        // Set here, so TableShape::Start has no need to read the ID from the name.
        tableShape->ID = ID;
        thumb->setName("Shape-" + std::to_string(ID));
        thumb->transform().setLocalScale({1, 1, 1});
        if (engine::RectTransform* rt = thumb->rectTransform()) {
            rt->setOffsetMin({0, 0});
            rt->setOffsetMax({0, 0});
        }

        engine::Transform* content = thumb->transform().Find("Content");
        const engine::Template& t = m->shapes[static_cast<size_t>(i)].gamePrefab;
        if (engine::GameObject* made =
                engine::Resources::Instantiate(t, content ? content : &thumb->transform())) {
            // Gives the instance its template's own name in place of the one it got when it was
            // made.
            made->setName(t.name());
            // Depth stays 1: a flat scale would leave the picture without an inverse. The screen
            // factor grows with the width, the thumbnail only with the height: on wide screens the
            // shape would overflow its thumbnail, so it stops at three quarters of its height.
            float s = r * shapeScaleFactor;
            const engine::RectTransform* own = made->rectTransform();
            // For r = 1.92 and a factor of 0.7, s starts at 1.344. A shape 400 high in a cell 300
            // high may have at most 0.75 * 300 / 400 = 0.5625, so the smaller value is used. A
            // switched-off grid still supplies its cell size.
            if (own && own->sizeDelta.y > 0 && page)
                if (auto* grid = page->GetComponent<engine::GridLayoutGroup>())
                    s = std::min(s, 0.75f * grid->cellSize.y / own->sizeDelta.y);
            made->transform().setLocalScale({s, s, 1});
            if (engine::RectTransform* rt = made->rectTransform()) rt->setAnchoredPosition({0, 0});
            MakeStill(*made, ID);
        }

        // The listener holds a Ref and tests it, so a click does nothing once the thumbnail is
        // gone.
        if (auto* button = thumb->GetComponent<engine::Button>())
            button->onClick.AddListener([ts = engine::Ref<TableShape>(tableShape)] {
                if (UIEvents* events = UIEvents::instance.get(); events && ts)
                    events->AlbumShapeEvent(ts.get());
            });
        // Must run before KeepThumbnails, which copies the lock and stars set here.
        SettingUpShape(tableShape, ID, g);
        built_.emplace_back(tableShape);
    }
    KeepThumbnails();

    // Three stars per shape is the maximum: 20 stars in an album of 12 shapes read "20/36".
    if (engine::Text* label = collectedStarsText.get())
        label->text = std::to_string(collectedStars) + "/" + std::to_string(3 * n);
    engine::Log::Info(n == 0 ? "There are no Shapes found" : "New shapes have been created");

    if (engine::GameObject* loading = world().Find("Loading")) loading->SetActive(false);
    if (engine::Transform* p = pointersParent.get()) p->gameObject().SetActive(true);
    if (engine::Transform* gp = groupsParent.get()) gp->gameObject().SetActive(true);
    // Last, because the pager needs the finished pages and the page index that SettingUpShape may
    // have chosen.
    if (auto* slider = world().FindObjectOfType<ScrollSlider>(true)) slider->Init();
}

// Turns a playable shape into a still picture: tracing parts are switched off, then each path with
// a stored color is shown as fully traced. A word is handled letter by letter, a single shape as
// one letter.
void ShapesTable::MakeStill(engine::GameObject& made, int ID) {
    std::vector<Shape*> letters;
    if (made.GetComponent<CompoundShape>())
        letters = made.GetComponentsInChildren<Shape>(true);
    else if (Shape* own = made.GetComponent<Shape>())
        letters.push_back(own);
    for (Shape* letter : letters) {
        engine::GameObject& go = letter->gameObject();
        // The letter's place in its word is part of the color's key. A shape outside a word uses
        // 0, and a negative index is raised to 0.
        int C = 0;
        if (engine::Transform* parent = go.transform().parent())
            if (auto* word = parent->gameObject().GetComponent<CompoundShape>())
                C = std::max(0, word->GetShapeIndexByInstanceID(letter));
        letter->setEnabled(false);
        SetChildActive(go.transform(), "TracingHand", false);
        SetChildActive(go.transform(), "Collider", false);
        for (auto* a : go.GetComponentsInChildren<engine::Animator>(true)) a->setEnabled(false);
        engine::Transform* paths = go.transform().Find("Paths");
        if (!paths) continue;
        for (engine::Transform* child : paths->children()) {
            if (!child->gameObject().CompareTag("Path")) continue;
            auto* path = child->gameObject().GetComponent<Letterpath::Path>();
            SetChildActive(*child, "Start", false);
            int from = 0, to = 0;
            engine::Color color;
            // Numbers must come first, as it fills the from and to that the color lookup uses. A
            // path without a stored color keeps its markers and its fill as they are.
            if (!path || !path->Numbers(from, to) ||
                !DataManager::TryGetShapePathColor(ID, C, from, to, shapesManager.get(), color))
                continue;
            for (engine::GameObject* marker : path->Markers()) marker->SetActive(false);
            if (engine::Image* fill = path->FillImage()) {
                fill->fillAmount = 1;
                fill->color = color;
            }
        }
    }
}

// Lock and stars are copied by value, so later changes to a thumbnail do not reach its twin.
// CreateShapes has emptied `shapes` beforehand, which leaves it with this build's twins alone, in
// album order.
void ShapesTable::KeepThumbnails() {
    // Copies of the thumbnails' data on an object that outlives the scene, replaced at each build.
    if (engine::GameObject* old = world().Find(kKeptName)) engine::DestroyImmediate(old);
    engine::GameObject& kept = world().CreateObject(kKeptName);
    engine::DontDestroyOnLoad(&kept);
    for (const auto& b : built_) {
        TableShape* thumb = b.get();
        if (!thumb) continue;
        // The twins all sit on one object whose name holds no number, so the ID has to be copied.
        auto& twin = kept.AddComponent<TableShape>();
        twin.ID = thumb->ID;
        twin.isLocked = thumb->isLocked;
        twin.starsNumber = thumb->starsNumber;
        shapes.emplace_back(&twin);
    }
}

TableShape* ShapesTable::Kept(TableShape* thumbnail) {
    if (!thumbnail) return nullptr;
    // Thumbnail and twin are separate components, so they are matched by ID; twins that no longer
    // exist are passed over.
    for (const auto& s : shapes)
        if (s && s->ID == thumbnail->ID) return s.get();
    return thumbnail;
}

void ShapesTable::SettingUpShape(TableShape* tableShape, int ID, int groupIndex) {
    if (!tableShape) return;
    const ShapesManager* m = shapesManager.get();
    // The first shape is open whatever is stored, so an album has a place to begin.
    tableShape->isLocked = ID != 1 && DataManager::IsShapeLocked(ID, m);
    tableShape->starsNumber = DataManager::GetShapeStars(ID, m);
    engine::Transform& t = tableShape->transform();
    if (!tableShape->isLocked) {
        SetChildActive(t, "Cover", false);
        SetChildActive(t, "Lock", false);
    } else {
        // A locked thumbnail ignores clicks and hides its stars; its cover and lock stay as the
        // template has them.
        if (auto* button = tableShape->gameObject().GetComponent<engine::Button>())
            button->interactable = false;
        SetChildActive(t, "Stars", false);
    }

    if (!tableShape->isLocked) {
        const engine::SettingsStore& store = engine::SettingsStore::Instance();
        const bool nextKey = store.HasKey(DataManager::GetLockedStrKey(ID + 1, m));
        // Opens the page where progress stands. If shape 14 is open and 15 is stored as locked,
        // page 1 is chosen at 12 per page. Without a stored lock for the next shape, an open shape
        // with no stored stars is taken instead, as in a new album. A later match overwrites an
        // earlier one.
        if ((nextKey && DataManager::IsShapeLocked(ID + 1, m)) ||
            (!nextKey && !store.HasKey(DataManager::GetStarsStrKey(ID, m))))
            SetSelectedGroup(groupIndex);
    }

    // The enum's values double as star counts, so TWO lights the first two stars and adds 2 to the
    // total.
    const int lit = static_cast<int>(tableShape->starsNumber);
    collectedStars += lit;
    const char* names[3] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
    for (int i = 0; i < 3; ++i)
        if (engine::Transform* star = t.Find(names[i]))
            if (auto* image = star->gameObject().GetComponent<engine::Image>())
                image->sprite = i < lit ? starOn : starOff;
}

void ShapesTable::SetSelectedGroup(int groupIndex) {
    if (auto* slider = world().FindObjectOfType<ScrollSlider>(true)) slider->currentGroupIndex = groupIndex;
}

void ShapesTable::Update() {
    engine::Transform* target = lastShape.get();
    engine::Transform* bright = shapeBright.get();
    if (!target || !bright) return;
    const float a = target->position().magnitude();
    const float b = bright->position().magnitude();
    // The tolerance grows with the distance: 0.00001 up to a length of 1, 0.005 at 500. This
    // avoids moving the highlight for mere rounding differences.
    if (std::fabs(a - b) > 1e-5f * std::max({1.f, a, b})) bright->setPosition(target->position());
}

}  // namespace Letterpath
