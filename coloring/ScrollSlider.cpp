/*
 * Shows a row of pages one at a time and glides between them. Init collects pages and indicators
 * by tag, so they must exist before Start. Keys, swipes and drags change currentGroupIndex and end
 * in GoToCurrentGroup, which updates buttons, label, indicator and target; Update then moves the
 * content a step per frame through SnapToGroup until isLerping clears. The same index addresses
 * both lists, so they must be in the same order.
 */
#include "coloring/ScrollSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coloring/Group.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Tintery {

namespace {

// Sorting by name turns the tag search into page order: "Group-02" comes before "Group-10" thanks
// to the padded number. List position then matches the page index.
std::vector<engine::Ref<engine::GameObject>> TaggedByName(engine::World& world, const std::string& tag) {
    std::vector<engine::GameObject*> found = world.FindGameObjectsWithTag(tag);
    std::stable_sort(
        found.begin(), found.end(),
        [](const engine::GameObject* a, const engine::GameObject* b) { return a->name() < b->name(); });
    return {found.begin(), found.end()};
}

}  // namespace

// Without a main camera the screen's own ratio is used, and 1 when the screen has no height, which
// avoids a division by zero.
float ScrollSlider::CameraAspect() const {
    if (engine::Camera* cam = engine::Camera::main()) return cam->aspect();
    const engine::World& w = world();
    return w.screenHeight() > 0 ? static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight())
                                : 1.f;
}

void ScrollSlider::Start() {
    const engine::World& w = world();
    // A 2400 by 1080 screen has a ratio of about 2.22 and is shifted; 1920 by 1080, at about 1.78,
    // is not.
    if (w.screenHeight() > 0 &&
        static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight()) > 2.1f) {
        // Very wide screens: make room at the left edge.
        if (engine::RectTransform* own = gameObject().rectTransform()) own->setAnchoredPosition({26, 0});
        if (engine::GameObject* prev = world().Find("PreviousButton"))
            if (engine::RectTransform* rt = prev->rectTransform()) rt->setAnchoredPosition({53, 0});
    }
    Init();
}

// The order matters. Pages are collected before the layout is sized, because FitContentToPages
// does nothing with an empty list, and the view's rectangle is fetched before its size is read.
void ScrollSlider::Init() {
    pointers = TaggedByName(world(), "Pointer");
    groups = TaggedByName(world(), "Group");
    scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    rectTransform = gameObject().rectTransform();
    initialAspectRatio = CameraAspect();
    CalculateGridLayoutsValues();
    isLerping = true;
    if (groups.empty()) engine::Log::Warning("No groups found");
    // Called here for the layout it forces: GoToCurrentGroup measures page positions, which must
    // be up to date by then.
    SnapToGroup();
    GoToCurrentGroup();
    // Must follow GoToCurrentGroup, which resets the speed to lerpSpeed.
    tempLerpSpeed = kFirstGlideSpeed;  // the first glide lands on the page almost at once
}

// Turns the ratios into sizes. A view 1000 wide with a width ratio of 0.8 and a spacing ratio of
// 0.1 gets cells of 800 and gaps of 100. The content is fitted last, as its width follows from
// these.
void ScrollSlider::CalculateGridLayoutsValues() {
    if (engine::RectTransform* view = rectTransform.get()) {
        const engine::Vec2 size = view->size();
        if (engine::GridLayoutGroup* grid = groupsGridLayout.get()) {
            grid->spacing = {size.x * groupSpacingRatio, 0};
            grid->cellSize = {size.x * groupWidthRatio, size.y * groupHeightRatio};
        }
    }
    if (engine::GridLayoutGroup* grid = pointersGridLayout.get()) {
        if (engine::RectTransform* strip = grid->gameObject().rectTransform()) {
            const engine::Vec2 size = strip->size();
            grid->spacing = {size.x * pointersSpacingRatio, 0};
            grid->cellSize = {size.x * pointersWidthRatio, size.y * pointersHeightRatio};
        }
    }
    FitContentToPages();
}

void ScrollSlider::FitContentToPages() {
    engine::GridLayoutGroup* grid = groupsGridLayout.get();
    engine::RectTransform* content = scrollContent.get();
    // The width is taken from the grid, so it applies only when the grid sits on the content
    // object itself. Three cells of 800 with two gaps of 100 and no padding make 2600.
    if (!grid || !content || &grid->gameObject() != &content->gameObject() || groups.empty()) return;
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, grid->PreferredSize().x);
}

void ScrollSlider::Update() {
    const float aspect = CameraAspect();
    if (aspect != initialAspectRatio) {
        CalculateGridLayoutsValues();
        initialAspectRatio = aspect;
        // Pages moved with the new sizes: aim at the current one again.
        if (!groups.empty() && currentGroupIndex >= 0 && currentGroupIndex < groupCount()) {
            // The new cell sizes move the pages only once the layout has run, so it is forced
            // before measuring.
            engine::Canvas::ForceUpdateCanvases(world());
            groupAnchoredPosition = CalcualteGroupAnchoredPosition(groups[currentGroupIndex].get());
            isLerping = true;
        }
    }
    if (isLerping) SnapToGroup();
    HandleInput();
}

void ScrollSlider::HandleInput() {
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow))
        NextGroup();
    else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow))
        PreviousGroup();
}

// Gives the content position that brings a page into view. Subtracting the page from the content
// cancels the current scroll: in a view 1000 wide, content at -300 and page at 500 give -300 - 500
// + 500 = -300, and after scrolling to 0 and 800 the result is still -300. A missing page or
// content gives zero.
engine::Vec3 ScrollSlider::CalcualteGroupAnchoredPosition(engine::GameObject* group) const {
    engine::RectTransform* content = scrollContent.get();
    if (!group || !content) return {};
    const engine::Transform& view = transform();
    const engine::Vec3 c = view.InverseTransformPoint(content->position());
    const engine::Vec3 g = view.InverseTransformPoint(group->transform().position());
    const float halfWidth = rectTransform ? rectTransform->rect().width * 0.5f : 0.f;
    return {c.x - g.x + halfWidth, c.y - g.y, 0};
}

void ScrollSlider::SnapToGroup() {
    if (groups.empty()) return;
    engine::Canvas::ForceUpdateCanvases(world());
    FitContentToPages();
    // The step depends on frame time, so the glide takes about as long at any frame rate.
    const float t = tempLerpSpeed * engine::Time::smoothDeltaTime();
    const float x = engine::math::Lerp(tempAnchoredPostion.x, groupAnchoredPosition.x, t);
    tempAnchoredPostion = {x, 0, 0};
    if (engine::RectTransform* content = scrollContent.get()) content->setAnchoredPosition({x, 0});
    const engine::Vec2 a{tempAnchoredPostion.x, tempAnchoredPostion.y};
    const engine::Vec2 b{groupAnchoredPosition.x, groupAnchoredPosition.y};
    // Close enough ends the glide where it is, without a last jump onto the exact target.
    if (engine::Vec2::Distance(a, b) <= kSnapDistance) isLerping = false;
}

// Applies currentGroupIndex to everything on screen. A caller that changes the index must first
// call DisableCurrentPointer, since only the indicator of the current index can be reached from
// here. It also runs when the index has not changed, and then the receivers are told the same page
// again.
void ScrollSlider::GoToCurrentGroup() {
    if (groups.empty()) return;
    // A preset index from stored data may point past the pages this table has.
    currentGroupIndex = std::clamp(currentGroupIndex, 0, groupCount() - 1);
    tempLerpSpeed = lerpSpeed;
    DisableFarGroups(currentGroupIndex);

    // A single page is both first and last, so it is handled before either. The end buttons go off
    // even with `loop` set; arrow keys and swipes still wrap around.
    if (groupCount() <= 1) {
        DisableNextButton();
        DisablePreviousButton();
    } else if (currentGroupIndex == 0) {
        DisablePreviousButton();
        EnableNextButton();
    } else if (currentGroupIndex == groupCount() - 1) {
        DisableNextButton();
        EnablePreviousButton();
    } else {
        EnableNextButton();
        EnablePreviousButton();
    }

    if (engine::Text* label = currentGroupText.get())
        label->text = std::to_string(currentGroupIndex + 1) + "/" + std::to_string(groupCount());
    // Speed left over from a swipe would otherwise keep moving the content against the glide.
    if (engine::ScrollRect* scroll = scrollRect.get()) scroll->StopMovement();

    groupAnchoredPosition = CalcualteGroupAnchoredPosition(groups[currentGroupIndex].get());
    // The glide starts from where the content is now, for example where a drag left it.
    if (engine::RectTransform* content = scrollContent.get()) {
        const engine::Vec2 p = content->anchoredPosition();
        tempAnchoredPostion = {p.x, p.y, 0};
    }
    EnableCurrentPointer();
    isLerping = true;

    if (engine::Transform* holder = callBackHolder.get(); holder && !changeGroupCallBack.empty()) {
        // Copied first: a receiver may add or remove components while it handles the message.
        std::vector<engine::Ref<engine::Component>> receivers;
        for (engine::Component* c : holder->gameObject().GetComponents<engine::Component>())
            if (dynamic_cast<IScrollSliderMessageReceiver*>(c)) receivers.emplace_back(c);
        // The text and index are copied too, so every receiver gets the same message even if one
        // of them changes the page. The second cast gives null for a receiver that has gone.
        const std::string operation = changeGroupCallBack;
        const int index = currentGroupIndex;
        for (auto& r : receivers)
            if (auto* receiver = dynamic_cast<IScrollSliderMessageReceiver*>(r.get()))
                receiver->OnScrollSliderMessage(operation, index);
    }
}

// With five pages, index 4 goes to 0 when `loop` is set and stays 4 otherwise. GoToCurrentGroup
// runs in either case, so a swipe past the last page glides back.
void ScrollSlider::NextGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex + 1 < groupCount()) {
        DisableCurrentPointer();
        ++currentGroupIndex;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = 0;
    }
    GoToCurrentGroup();
}

void ScrollSlider::PreviousGroup() {
    if (groups.empty()) return;
    if (currentGroupIndex - 1 >= 0) {
        DisableCurrentPointer();
        --currentGroupIndex;
    } else if (loop) {
        DisableCurrentPointer();
        currentGroupIndex = groupCount() - 1;
    }
    GoToCurrentGroup();
}

void ScrollSlider::OnDragBegin() {
    // A running glide would set the content position each frame and pull it away from the finger.
    isLerping = false;
}

// A fast swipe turns one page, whatever page is nearest. Negative speed means the content moves
// left, which brings in the next page. A slower release settles on the page closest to the view.
void ScrollSlider::OnDragEnd() {
    if (groups.empty()) return;
    const float vx = scrollRect ? scrollRect->velocity.x : 0.f;
    if (vx < -kSwipeVelocity) {
        NextGroup();
        return;
    }
    if (vx > kSwipeVelocity) {
        PreviousGroup();
        return;
    }
    const float viewX = transform().position().x;
    int nearest = -1;
    float best = 0;
    for (int i = 0; i < groupCount(); ++i) {
        engine::GameObject* g = groups[i].get();
        if (!g) continue;
        const float d = std::fabs(g->transform().position().x - viewX);
        // On a tie the earlier page wins, as only a smaller distance replaces it.
        if (nearest < 0 || d < best) {
            nearest = i;
            best = d;
        }
    }
    if (nearest < 0) return;
    // Dims the old indicator while currentGroupIndex still points at it.
    DisableCurrentPointer();
    const Group* page = groups[nearest]->GetComponent<Group>();
    // The page's own index is preferred over its list position; GoToCurrentGroup clamps it to the
    // valid range.
    currentGroupIndex = page ? page->Index : nearest;
    GoToCurrentGroup();
}

void ScrollSlider::OnBeginDrag(engine::PointerEventData&) {
    OnDragBegin();
}

void ScrollSlider::OnEndDrag(engine::PointerEventData&) {
    OnDragEnd();
}

// Does nothing when the current page has no indicator, so a table may have fewer indicators than
// pages, or none. Only alpha and sprite change; the tint stays.
void ScrollSlider::SetPointerLook(float alpha, const std::shared_ptr<engine::Sprite>& sprite) {
    if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(pointers.size())) return;
    engine::GameObject* pointer = pointers[currentGroupIndex].get();
    engine::Image* image = pointer ? pointer->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    tempColor = image->color;
    tempColor.a = alpha;
    image->color = tempColor;
    image->sprite = sprite;
}

void ScrollSlider::EnableCurrentPointer() {
    SetPointerLook(1, pointerEnabled);
}

void ScrollSlider::DisableCurrentPointer() {
    SetPointerLook(0.3f, pointerDisabled);
}

void ScrollSlider::SetButtonInteractable(const engine::Ref<engine::Transform>& button, bool on) {
    if (engine::Transform* t = button.get())
        if (auto* b = t->gameObject().GetComponent<engine::Button>()) b->interactable = on;
}

void ScrollSlider::EnableNextButton() {
    SetButtonInteractable(nextButton, true);
}
void ScrollSlider::DisableNextButton() {
    SetButtonInteractable(nextButton, false);
}
void ScrollSlider::EnablePreviousButton() {
    SetButtonInteractable(previousButton, true);
}
void ScrollSlider::DisablePreviousButton() {
    SetButtonInteractable(previousButton, false);
}

// Keeps the current page and its direct neighbours filled, so a glide to the next page shows
// content. With five pages and index 2, pages 1 to 3 are on, 0 and 4 off.
void ScrollSlider::DisableFarGroups(int groupIndex) {
    if (groups.empty() || groupIndex < 0 || groupIndex >= groupCount()) return;
    for (int i = 0; i < groupCount(); ++i) {
        engine::GameObject* page = groups[i].get();
        if (!page) continue;
        const bool near = std::abs(i - groupIndex) <= 1;
        // Children are switched rather than the page, so the page keeps its cell in the grid and
        // the measured positions hold. The list is copied because code run by SetActive may change
        // it.
        for (engine::Transform* child : std::vector<engine::Transform*>(page->transform().children()))
            child->gameObject().SetActive(near);
    }
}

}  // namespace Tintery
