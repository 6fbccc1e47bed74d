/*
 * Builds clips in two forms, samples held in memory or a function that opens streams, with one
 * private factory checking the layout for both. When that check fails, both public factories pass
 * its nullptr on.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, int channels, int frequency) {
    if (channels < 1 || frequency < 1) {
        Log::Error("audio clip \"" + name + "\" needs at least one channel and a positive frequency");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = frequency;
    clip->channels = channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
    auto clip = Make(std::move(name), channels, frequency);
    if (!clip) return nullptr;
    // Make has ruled out zero channels, so the division is defined. It counts whole frames: 7
    // values in 2 channels give 3 frames, and the resize cuts the data to 6 values.
    clip->samples = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    interleaved.resize(static_cast<size_t>(clip->samples) * static_cast<size_t>(channels));
    clip->data = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, int frames, int channels, int frequency,
                                               std::function<std::unique_ptr<AudioStream>()> open) {
    auto clip = Make(std::move(name), channels, frequency);
    // Only a bad layout has been logged by now; a negative length or an empty function is refused
    // silently.
    if (!clip || frames < 0 || !open) return nullptr;
    clip->samples = frames;
    clip->openStream = std::move(open);
    return clip;
}

}  // namespace engine
