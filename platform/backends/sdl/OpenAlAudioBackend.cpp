#include "platform/backends/sdl/OpenAlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

int16_t ToPcm16(float s) {
    if (!(s == s)) return 0;  // NaN
    s = std::clamp(s, -1.f, 1.f);
    return static_cast<int16_t>(std::lround(s * 32767.f));
}

// 16-bit mono or stereo, the formats every OpenAL device takes; more channels are mixed to mono.
std::vector<int16_t> Pcm16(const AudioClip& clip, ALenum& format) {
    std::vector<int16_t> out;
    const int ch = std::max(1, clip.channels);
    const size_t frames = static_cast<size_t>(std::max(0, clip.samples));
    if (ch == 2) {
        format = AL_FORMAT_STEREO16;
        out.reserve(frames * 2);
        for (size_t i = 0; i < frames * 2 && i < clip.data.size(); ++i) out.push_back(ToPcm16(clip.data[i]));
    } else {
        format = AL_FORMAT_MONO16;
        out.reserve(frames);
        for (size_t f = 0; f < frames; ++f) {
            float sum = 0;
            for (int c = 0; c < ch; ++c) {
                const size_t i = f * static_cast<size_t>(ch) + static_cast<size_t>(c);
                if (i < clip.data.size()) sum += clip.data[i];
            }
            out.push_back(ToPcm16(sum / static_cast<float>(ch)));
        }
    }
    // An empty clip still needs a buffer to attach; one silent frame ends at once.
    if (out.empty()) out.assign(format == AL_FORMAT_STEREO16 ? 2 : 1, 0);
    return out;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The engine has no 3D sound: sources sit on the listener and never fade with distance.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

std::unique_ptr<AudioBackend> OpenAlAudioBackend::OpenOrSilent(const char* deviceName) {
    if (auto device = Open(deviceName)) {
        const ALCchar* name = alcGetString(device->device_, ALC_DEVICE_SPECIFIER);
        Log::Info(std::string("sound device: ") + (name ? name : "(unnamed)"));
        return device;
    }
    Log::Warning(std::string("no sound device could be opened") +
                 (deviceName ? std::string(" (") + deviceName + ")" : "") + "; running without sound");
    return std::make_unique<NullAudioBackend>();
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    voices_.clear();
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

ALuint OpenAlAudioBackend::sourceOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.source;
}

void OpenAlAudioBackend::DropUnusedBuffers() {
    // A buffer outlives its clip only until here; a voice keeps its clip alive, so an expired clip's
    // buffer is attached to no source.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

ALuint OpenAlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    DropUnusedBuffers();
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    ALenum format = AL_FORMAT_MONO16;
    const std::vector<int16_t> pcm = Pcm16(*clip, format);
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 std::max(1, clip->frequency));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Warning("sound \"" + clip->name + "\" could not be loaded into the device");
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

VoiceId OpenAlAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return kNoVoice;
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return kNoVoice;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return kNoVoice;  // the device has no more sources
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    VoiceId id = next_++;
    if (next_ == kNoVoice) next_ = 1;
    voices_[id] = Voice{source, std::move(clip), -1};
    return id;
}

void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

void OpenAlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice))
        alSourcef(v->source, AL_GAIN, std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f);
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice))
        alSourcef(v->source, AL_PITCH, std::isfinite(pitch) && pitch > 0 ? pitch : 0.f);
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || State(voice) == VoiceState::Playing) return;
    alSourcePlay(v->source);
    if (v->pendingSeek >= 0) alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(v->pendingSeek));
    v->pendingSeek = -1;
}

void OpenAlAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Find(voice); v && State(voice) == VoiceState::Playing) alSourcePause(v->source);
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        alSourceStop(v->source);
        alSourceRewind(v->source);
        v->pendingSeek = -1;
    }
}

void OpenAlAudioBackend::Seek(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v) return;
    const double length = v->clip->lengthSeconds();
    if (!std::isfinite(seconds)) return;
    // OpenAL takes offsets strictly inside the buffer.
    const double last = std::max(0.0, length - 1.0 / std::max(1, v->clip->frequency));
    seconds = std::clamp(seconds, 0.0, last);
    if (State(voice) == VoiceState::Stopped)
        v->pendingSeek = seconds;
    else
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

VoiceState OpenAlAudioBackend::State(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return VoiceState::Stopped;
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

double OpenAlAudioBackend::Position(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return 0;
    if (State(voice) == VoiceState::Stopped) return v->pendingSeek >= 0 ? v->pendingSeek : 0.0;
    ALfloat offset = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
    return offset;
}

}  // namespace engine
