#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// A device that makes no sound: voices move through their clips on the world clock
// (position grows by elapsed time × pitch), so audio behaves the same headless and in tests.
class NullAudioBackend : public AudioBackend {
public:
    // `clock` gives the current time in seconds; by default the current world's clock.
    explicit NullAudioBackend(std::function<double()> clock = {});

    VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
    void DestroyVoice(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, double seconds) override;
    VoiceState State(VoiceId voice) override;
    double Position(VoiceId voice) override;

    // Inspection for tests: what a real device would have been told.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    std::vector<VoiceId> voiceIds() const;  // oldest first
    float gain(VoiceId voice) const;        // -1 for an unknown voice
    float pitch(VoiceId voice) const;       // -1 for an unknown voice
    bool loop(VoiceId voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        VoiceState state = VoiceState::Stopped;
        // Position is anchorPosition + (now - anchorTime) × pitch while playing; kept lazily so it
        // is exact however often it is read.
        double anchorPosition = 0;
        double anchorTime = 0;
    };

    double Now() const;
    // Brings the voice up to now and re-anchors it there; nullptr for an unknown id.
    Voice* Settle(VoiceId voice);

    std::function<double()> clock_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace engine
