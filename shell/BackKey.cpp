/*
 * Reports a press when Escape is down now but was not at the previous look.
 */
#include "shell/BackKey.h"

#include "platform/core/Input.h"

bool BackKey::Pressed() {
    const bool held = engine::Input::GetKey(engine::KeyCode::Escape);
    const bool pressed = held && !lastHeld;
    lastHeld = held;
    return pressed;
}
