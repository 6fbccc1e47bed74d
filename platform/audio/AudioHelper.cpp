#include "platform/audio/AudioHelper.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace engine {

AudioSource* AudioHelper::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume,
                                          const char* objectName) {
    World* world = World::Current();
    if (!clip || !world) return nullptr;
    GameObject& go = world->CreateObject(objectName);
    go.transform().setPosition(position);
    auto& source = go.AddComponent<AudioSource>();
    source.setClip(clip);
    source.setVolume(volume);
    source.Play();
    // The float delay must not round above the exact length, or the object outlives its clip by a frame.
    const double length = clip->lengthSeconds();
    float delay = static_cast<float>(length);
    if (delay > length) delay = std::nextafter(delay, 0.f);
    world->Destroy(&go, delay);
    return &source;
}

}  // namespace engine
