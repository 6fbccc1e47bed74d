#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceState {
    Playing,
    Paused,
    Stopped,  // never started, stopped, ended, or an unknown id
};

// The sound device as the engine sees it: voices, each playing one clip. Sources keep their own model
// and refresh it from State/Position once a frame, so a backend only answers for its voices.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A new voice is stopped at position 0, gain 1, pitch 1, not looping. kNoVoice when the device
    // cannot take another one.
    virtual VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    virtual void SetGain(VoiceId voice, float gain) = 0;    // 0..1
    virtual void SetPitch(VoiceId voice, float pitch) = 0;  // playback rate, >= 0
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    virtual void Play(VoiceId voice) = 0;  // from the current position
    virtual void Pause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;  // and rewind
    virtual void Seek(VoiceId voice, double seconds) = 0;

    // A voice that reaches the end of a clip it does not loop is Stopped at position 0.
    virtual VoiceState State(VoiceId voice) = 0;
    virtual double Position(VoiceId voice) = 0;  // seconds into the clip

    // Once a frame, before the sources read their voices back (device backends refill streams here).
    virtual void Update(double /*dt*/) {}
};

}  // namespace engine
