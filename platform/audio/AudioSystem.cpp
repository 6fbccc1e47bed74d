/*
 * Holds the one current backend together with a generation number, and hooks a world's frame so
 * that the backend updates first and the sources then refresh from it.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/InstanceList.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace engine {
namespace {
struct Device {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    uint64_t generation = 1;
};

// The device is created on first use, so it does not depend on the order in which static objects
// are initialised.
Device& Current() {
    static Device device;
    return device;
}
}  // namespace

ENGINE_STATIC_RESET(audio_system) {
    AudioSystem::SetBackend(nullptr);
}

void AudioSystem::Install(World& world) {
    world.AddHook(Phase::Present, [](World& w) {
        backend().Update(w.time().delta);
        for (AudioSource* source : InstanceList<AudioSource>::InWorld(w, true)) source->Refresh();
    });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Device& d = Current();
    d.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The number rises even when one silent backend replaces another, because a new one hands out
    // ids from 1 again and old ids would match.
    ++d.generation;
}

AudioBackend& AudioSystem::backend() {
    return *Current().backend;
}

uint64_t AudioSystem::generation() {
    return Current().generation;
}

}  // namespace engine
