#include "freedraw/CommonUtil.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Doodlery::Utility {

void CommonUtil::PlayOneShotClipAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vec3 position,
                                   float volume) {
    engine::World* world = engine::World::Current();
    if (volume == 0 || !clip || !world) return;
    engine::GameObject& go = world->CreateObject("one shot audio");
    go.transform().setPosition(position);
    auto& source = go.AddComponent<engine::AudioSource>();
    source.setClip(clip);
    source.setVolume(volume);
    source.setLoop(false);
    source.Play();
    // Rounded down, so the object does not outlive its clip by a frame.
    const double length = clip->lengthSeconds();
    float delay = static_cast<float>(length);
    if (delay > length) delay = std::nextafter(delay, 0.f);
    world->Destroy(&go, delay);
}

}  // namespace Doodlery::Utility
