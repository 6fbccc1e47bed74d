#pragma once

// The back key (Escape, the phone's back button) as children press it. Every back-key reader owns
// one and asks it once per frame: one press moves exactly one level up however long it is held, and
// a key that is already down when the reader starts (the press that brought the child here) counts
// only after it has been released.
class BackKey {
public:
    // True in the one frame in which a new press is seen.
    bool Pressed();

    // The key was down at the previous look; a new reader takes it as down.
    bool lastHeld = true;
};
