/*
 * Ties the shared toggle to the letter-tracing channel set, redrawing the button only when there
 * was music to flip.
 */
#include "shell/Letterpath/MusicToggle.h"

#include "shell/Letterpath/AudioSources.h"

namespace Letterpath {

AudioChannels* MusicToggle::Channels() const {
    return AudioSources::instance.get();
}

void MusicToggle::ToggleMusic() {
    if (FlipMute()) SetImageStatus();
}

}  // namespace Letterpath
