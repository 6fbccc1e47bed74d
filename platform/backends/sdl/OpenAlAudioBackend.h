#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioStream.h"

namespace engine {

// The sound device through OpenAL Soft: one OpenAL source per voice and one buffer per clip, shared by
// every voice that plays it. A streamed clip instead gets a small queue of buffers per voice, refilled
// from its stream in Update and wrapped to the start for a loop. Pitch is the source's playback rate,
// so it also changes the speed.
class OpenAlAudioBackend : public AudioBackend {
public:
    // The default device, or the named one; nullptr when it cannot be opened.
    static std::unique_ptr<OpenAlAudioBackend> Open(const char* deviceName = nullptr);
    // The device, or else the silent backend after one warning in the log: a program without sound
    // still runs.
    static std::unique_ptr<AudioBackend> OpenOrSilent(const char* deviceName = nullptr);
    // A device that mixes only when asked (Render): what would be heard, for tests. nullptr without
    // OpenAL Soft's loopback extension.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int frequency);
    // The next `frames` frames of a loopback device's mix, stereo floats.
    void Render(float* stereo, int frames);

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
    void Update(double dt) override;

    // How Update asks whether the device is still there (by default OpenAL's disconnect extension);
    // tests stand in for a device that is unplugged.
    void SetConnectionCheck(std::function<bool()> check) { connected_ = std::move(check); }

    // What the device holds, for inspection.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int bufferCount() const { return static_cast<int>(buffers_.size()); }
    ALuint sourceOf(VoiceId voice) const;  // 0 for an unknown voice

private:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    struct Stream {
        std::unique_ptr<AudioStream> reader;
        std::vector<ALuint> buffers;                    // all of the voice's own
        std::vector<ALuint> free;                       // not queued
        std::deque<std::pair<int64_t, int>> queued;     // first clip frame and frames of each queued one
        int64_t position = 0;                           // the clip frame the reader gives next
        bool loop = false;
        bool finished = false;  // nothing more to read: the end without a loop, or a damaged file
        // The source stops by itself when its queue runs dry; this is what the voice should do.
        VoiceState state = VoiceState::Stopped;
    };
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
        // A position asked for while the voice was not playing; OpenAL keeps none for a stopped source.
        double pendingSeek = -1;
        std::unique_ptr<Stream> stream;  // for a streamed clip
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    Voice* Find(VoiceId voice);
    static std::unique_ptr<OpenAlAudioBackend> Adopt(ALCdevice* device, const ALCint* attributes);
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void DropUnusedBuffers();
    // Streams: take played buffers off the queue, queue new ones, start over at a clip frame, and
    // notice a stream that has ended.
    void Reclaim(Voice& v);
    void Fill(Voice& v);
    void Restart(Voice& v, int64_t frame);
    void Settle(Voice& v);
    bool Connected() const;
    void ReportOnce(const AudioClip& clip, const std::string& what);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    VoiceId next_ = 1;
    std::vector<float> scratch_;
    std::vector<int16_t> pcm_;
    std::set<const AudioClip*> reported_;
    void* render_ = nullptr;  // alcRenderSamplesSOFT of a loopback device
    bool lost_ = false;       // the device was unplugged
    std::function<bool()> connected_;
};

}  // namespace engine
