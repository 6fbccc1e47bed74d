/*
 * Tracks which pointers are over a control and which are pressed on it, and tints a graphic to
 * match. The pointer handlers edit down_ or inside_ and then call ApplyTint, which works the state
 * out anew from the two lists and interactable.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {
bool Has(const std::vector<int>& v, int id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}
void Add(std::vector<int>& v, int id) {
    if (!Has(v, id)) v.push_back(id);
}
void Remove(std::vector<int>& v, int id) {
    std::erase(v, id);
}
}  // namespace

Selectable::SelectionState Selectable::state() const {
    if (!interactable) return SelectionState::Disabled;
    // The same pointer must be both down and inside. A press dragged off the control loses the
    // pressed look but regains it on return, because down_ keeps the id until the pointer goes up.
    for (int id : down_)
        if (Has(inside_, id)) return SelectionState::Pressed;
    return inside_.empty() ? SelectionState::Normal : SelectionState::Highlighted;
}

Color Selectable::stateColor() const {
    Color c;
    switch (state()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha too, and results stop at 1: 0.8 * 1.5 = 1.2 becomes 1.
    const float k = colors.colorMultiplier;
    return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), std::min(c.a * k, 1.f)};
}

void Selectable::ApplyTint() {
    if (Graphic* g = targetGraphic.get()) g->tint = stateColor();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    // Ids left here could keep the control looking pressed or highlighted once it is enabled
    // again.
    down_.clear();
    inside_.clear();
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Add(down_, e.pointerId);
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // No button test is needed, since removing an id that isn't listed changes nothing.
    Remove(down_, e.pointerId);
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    Add(inside_, e.pointerId);
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData& e) {
    Remove(inside_, e.pointerId);
    ApplyTint();
}

}  // namespace engine
