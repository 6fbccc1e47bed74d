#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace engine {

// The sound device through OpenAL Soft: one OpenAL source per voice and one buffer per clip, shared by
// every voice that plays it. Pitch is the source's playback rate, so it also changes the speed.
class OpenAlAudioBackend : public AudioBackend {
public:
    // The default device, or the named one; nullptr when it cannot be opened.
    static std::unique_ptr<OpenAlAudioBackend> Open(const char* deviceName = nullptr);
    // The device, or else the silent backend after one warning in the log: a program without sound
    // still runs.
    static std::unique_ptr<AudioBackend> OpenOrSilent(const char* deviceName = nullptr);

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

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

    // What the device holds, for inspection.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int bufferCount() const { return static_cast<int>(buffers_.size()); }
    ALuint sourceOf(VoiceId voice) const;  // 0 for an unknown voice

private:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
        // A position asked for while the voice was not playing; OpenAL keeps none for a stopped source.
        double pendingSeek = -1;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    Voice* Find(VoiceId voice);
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void DropUnusedBuffers();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    VoiceId next_ = 1;
};

}  // namespace engine
