#pragma once
#include "shell/MusicToggleBase.h"

namespace Letterpath {

// Mutes or unmutes the letter-tracing music for the rest of the process; nothing is stored.
class MusicToggle : public MusicToggleBase {
public:
    MusicToggle() : MusicToggleBase(false) {}

    void ToggleMusic();

protected:
    AudioChannels* Channels() const override;
};

}  // namespace Letterpath
