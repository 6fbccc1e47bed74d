#pragma once
#include <string>

// The stored sound switch "MUSIC" (1 sound on, 0 off) shared by every music toggle and every effect.
class SoundSwitch {
public:
    static const std::string key;

    static bool IsStored();
    // Effects play only on a stored 1: before any toggle has stored it, effects stay silent.
    static bool EffectsOn();
    // Music is muted only by a stored 0.
    static bool MusicOff();
    static void Store(bool audible);
};
