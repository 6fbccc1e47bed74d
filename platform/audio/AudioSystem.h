#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

class World;

// Owns the sound device and keeps every AudioSource in step with it once a frame.
class AudioSystem {
public:
    // Adds the per-frame refresh to `world`; once per world. It runs at Phase::Present, the last
    // point of the frame, so sounds started or changed anywhere in the frame (GUI handlers included)
    // are read back in that same frame.
    static void Install(World& world);

    // nullptr puts the silent backend back. Voices of the old backend are dropped by their sources.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Changes whenever the backend is replaced, so sources can tell their voice ids went stale.
    static uint64_t generation();
};

}  // namespace engine
