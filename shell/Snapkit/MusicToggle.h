#pragma once
#include "shell/MusicToggleBase.h"

namespace Snapkit {

// The music on/off button of the app-wide channels. Its state is the stored sound switch, so it
// also turns every effect on or off.
class MusicToggle : public MusicToggleBase {
public:
    MusicToggle() : MusicToggleBase(true) {}

    void ToggleMusic();

protected:
    AudioChannels* Channels() const override;
};

}  // namespace Snapkit
