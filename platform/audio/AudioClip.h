#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in -1..1, `samples` frames of `channels` values each.
class AudioClip {
public:
    std::string name;
    int frequency = 44100;  // frames per second
    int channels = 1;
    int samples = 0;  // frames
    std::vector<float> data;

    float length() const { return static_cast<float>(lengthSeconds()); }
    // Exact length, for timing that must not drift.
    double lengthSeconds() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0.0; }

    // nullptr (and an error in the log) when channels or frequency is below 1. A trailing partial
    // frame is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency);
};

}  // namespace engine
