#pragma once
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// A selectable that fires onClick for a left-button (or finger) tap that starts and ends on it.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
