#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace engine {

// A sound: interleaved float samples in -1..1, `samples` frames of `channels` values each. A long
// sound is streamed instead: `data` stays empty and each voice reads it through `OpenStream`.
class AudioClip {
public:
    std::string name;
    int frequency = 44100;  // frames per second
    int channels = 1;
    int samples = 0;  // frames
    std::vector<float> data;
    // Set for a streamed clip; nullptr when the sound can no longer be read.
    std::function<std::unique_ptr<AudioStream>()> openStream;

    bool streamed() const { return static_cast<bool>(openStream); }
    std::unique_ptr<AudioStream> OpenStream() const { return openStream ? openStream() : nullptr; }

    float length() const { return static_cast<float>(lengthSeconds()); }
    // Exact length, for timing that must not drift.
    double lengthSeconds() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }

    // nullptr (and an error in the log) when channels or frequency is below 1. A trailing partial
    // frame is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency);
    // A clip of `frames` frames read through streams from `open`; nullptr for a layout FromSamples
    // would refuse (with the same error), a negative length or no stream.
    static std::shared_ptr<AudioClip> Streamed(std::string name, int frames, int channels, int frequency,
                                               std::function<std::unique_ptr<AudioStream>()> open);

private:
    static std::shared_ptr<AudioClip> Make(std::string name, int channels, int frequency);
};

}  // namespace engine
