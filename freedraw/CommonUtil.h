#pragma once
#include <memory>

#include "platform/core/Math.h"

namespace engine {
class AudioClip;
}

namespace Doodlery::Utility {

class CommonUtil {
public:
    // Plays `clip` once on a temporary object "one shot audio" at `position`, which is destroyed when
    // the clip has played. Nothing for volume 0 or no clip.
    static void PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position,
                                  float volume);
};

}  // namespace Doodlery::Utility
