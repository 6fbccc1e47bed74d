#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventInterfaces.h"

namespace engine {

class Graphic;

// A control that reacts to pointers: tracks hover and press per pointer and tints its target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object
    ColorBlock colors;

    // Pressed while a pointer that went down here is still over it; Highlighted while one hovers.
    SelectionState state() const;
    Color stateColor() const;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void ApplyTint();

private:
    // Pointer ids; several fingers can be on one control.
    std::vector<int> down_;
    std::vector<int> inside_;
};

}  // namespace engine
