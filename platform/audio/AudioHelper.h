#pragma once
#include <memory>

#include "platform/core/Math.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioHelper {
public:
    // Plays `clip` once on a new object `objectName` at `position`, which destroys itself when the
    // clip has played. The source, or nullptr without a clip or a world.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume = 1,
                                        const char* objectName = "One shot audio");
};

}  // namespace engine
