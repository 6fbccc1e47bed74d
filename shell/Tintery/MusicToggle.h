#pragma once
#include "shell/MusicToggleBase.h"

namespace Tintery {

// The coloring kit's music on/off button; it shares the stored sound switch with the app-wide one.
class MusicToggle : public MusicToggleBase {
public:
    MusicToggle() : MusicToggleBase(true) {}

    void ToggleMusic();

protected:
    AudioChannels* Channels() const override;
};

}  // namespace Tintery
