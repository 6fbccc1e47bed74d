/*
 * Keeps one set of sound sources across scene loads: the first to wake registers itself and
 * persists, and while it exists any later one destroys its own object.
 */
#include "freedraw/FreeDrawAudioSources.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace Doodlery::Logic {

engine::Ref<FreeDrawAudioSources> FreeDrawAudioSources::audioSourcesInstance;

ENGINE_STATIC_RESET(Doodlery_FreeDrawAudioSources) {
    FreeDrawAudioSources::audioSourcesInstance.reset();
}

void FreeDrawAudioSources::Awake() {
    if (audioSourcesInstance) {
        world().Destroy(&gameObject());
        return;
    }
    audioSourcesInstance = this;
    world().DontDestroyOnLoad(&gameObject());
}

}  // namespace Doodlery::Logic
