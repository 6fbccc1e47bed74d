/*
 * Forwards a one-shot clip to the audio helper and skips the call when the volume is exactly zero.
 */
#include "freedraw/CommonUtil.h"

#include "platform/audio/AudioHelper.h"

namespace Doodlery::Utility {

void CommonUtil::PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position,
                                   float volume) {
    if (volume != 0) engine::AudioHelper::PlayClipAtPoint(clip, position, volume, "one shot audio");
}

}  // namespace Doodlery::Utility
