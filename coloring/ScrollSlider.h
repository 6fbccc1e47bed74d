#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventInterfaces.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Tintery {

// Takes the page-change message of a ScrollSlider: a component on the callback holder implements it
// and acts on the operation names it knows.
class IScrollSliderMessageReceiver {
public:
    virtual ~IScrollSliderMessageReceiver() = default;
    virtual void OnScrollSliderMessage(const std::string& operation, int groupIndex) = 0;
};

// Turns a horizontal scroll view into a pager of pages ("groups"): sizes the pages to the view,
// glides to the current page, and switches pages on arrow keys, buttons, indicators and swipes.
// Only the current page and its neighbours keep active children.
class ScrollSlider : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IEndDragHandler {
public:
    static constexpr float kSwipeVelocity = 350;  // content units per second that flip a page
    static constexpr float kSnapDistance = 5;     // a glide ends this close to its page
    static constexpr float kFirstGlideSpeed = 256;

    engine::Ref<engine::GridLayoutGroup> groupsGridLayout;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::GridLayoutGroup> pointersGridLayout;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Transform> nextButton, previousButton;
    engine::Ref<engine::Text> currentGroupText;
    std::shared_ptr<engine::Sprite> pointerEnabled, pointerDisabled;
    float lerpSpeed = 8;
    float groupWidthRatio = 1;
    float groupHeightRatio = 1;
    float groupSpacingRatio = 0.3f;
    float pointersWidthRatio = 0.036f;
    float pointersHeightRatio = 1;
    float pointersSpacingRatio = 0.002f;
    bool loop = true;
    std::vector<engine::Ref<engine::GameObject>> groups;    // by name
    std::vector<engine::Ref<engine::GameObject>> pointers;  // by name
    engine::Ref<engine::Transform> callBackHolder;
    std::string changeGroupCallBack = "OnChangeGroup";
    int currentGroupIndex = 0;
    engine::Color tempColor{0, 0, 0, 0};
    engine::Vec3 tempAnchoredPostion;
    engine::Vec3 groupAnchoredPosition;
    bool isLerping = false;
    float initialAspectRatio = 0;
    float tempLerpSpeed = 0;

    void Init();
    void CalculateGridLayoutsValues();
    void HandleInput();
    engine::Vec3 CalcualteGroupAnchoredPosition(engine::GameObject* group) const;
    void SnapToGroup();
    void GoToCurrentGroup();
    void NextGroup();
    void PreviousGroup();
    void OnDragBegin();
    void OnDragEnd();
    void EnableCurrentPointer();
    void DisableCurrentPointer();
    void EnableNextButton();
    void DisableNextButton();
    void EnablePreviousButton();
    void DisablePreviousButton();
    void EnableLerping() { isLerping = true; }
    void DisableLerping() { isLerping = false; }
    void DisableFarGroups(int groupIndex);

    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    int groupCount() const { return static_cast<int>(groups.size()); }
    float CameraAspect() const;
    void SetPointerLook(float alpha, const std::shared_ptr<engine::Sprite>& sprite);
    void SetButtonInteractable(const engine::Ref<engine::Transform>& button, bool on);
    // Widens the content to its pages, so the scroll view's edges are the first and the last page.
    void FitContentToPages();
};

}  // namespace Tintery
