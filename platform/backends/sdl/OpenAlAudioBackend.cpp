/*
 * Plays each voice through an OpenAL source, either from one 16-bit buffer shared by the voices of
 * a clip or, for a streamed clip, from a queue of blocks. Reclaim takes played blocks back and
 * Fill reads, converts and queues new ones, so Update has to run often enough to keep a stream
 * from running dry. A stream's own state says what the voice should do, and Settle compares it
 * with the source. The al calls name no context: they rely on the one Adopt makes current.
 */
#include "platform/backends/sdl/OpenAlAudioBackend.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <string>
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
void Pcm16(const float* data, size_t frames, int channels, std::vector<int16_t>& out, ALenum& format) {
    out.clear();
    const int ch = std::max(1, channels);
    if (ch == 2) {
        format = AL_FORMAT_STEREO16;
        out.reserve(frames * 2);
        for (size_t i = 0; i < frames * 2; ++i) out.push_back(ToPcm16(data[i]));
    } else {
        format = AL_FORMAT_MONO16;
        out.reserve(frames);
        for (size_t f = 0; f < frames; ++f) {
            float sum = 0;
            for (int c = 0; c < ch; ++c) sum += data[f * static_cast<size_t>(ch) + static_cast<size_t>(c)];
            out.push_back(ToPcm16(sum / static_cast<float>(ch)));
        }
    }
}

std::vector<int16_t> Pcm16(const AudioClip& clip, ALenum& format) {
    const size_t ch = static_cast<size_t>(std::max(1, clip.channels));
    // The smaller of the stated length and the data really there, so no read passes the end: 1000
    // stated frames with 1500 stereo floats give min(1000, 750) = 750 frames.
    const size_t frames = std::min(static_cast<size_t>(std::max(0, clip.samples)), clip.data.size() / ch);
    std::vector<int16_t> out;
    Pcm16(clip.data.data(), frames, clip.channels, out, format);
    // An empty clip still needs a buffer to attach; one silent frame ends at once.
    if (out.empty()) out.assign(format == AL_FORMAT_STEREO16 ? 2 : 1, 0);
    return out;
}

// A streamed voice keeps this much queued: about 0.75 s at 44.1 kHz, so a slow frame never empties it.
constexpr int kStreamBuffers = 4;
constexpr int kStreamBlock = 8192;  // frames per buffer

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) return nullptr;
    return Adopt(device, nullptr);
}

// Takes ownership of the device: it is closed here on failure, and otherwise by the destructor of
// the returned backend. Callers must not close it after a null result.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Adopt(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The engine has no 3D sound: sources sit on the listener and never fade with distance.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency, 0};
    auto backend = Adopt(device, attributes);
    if (backend) backend->render_ = reinterpret_cast<void*>(render);
    return backend;
}

void OpenAlAudioBackend::Render(float* stereo, int frames) {
    if (render_) reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(device_, stereo, frames);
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

// The order matters: OpenAL refuses to delete a buffer that a source still holds, so the voices go
// before the shared buffers, and a device can be closed only once its context is gone.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    while (!voices_.empty()) DestroyVoice(voices_.begin()->first);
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

// Clips are found by address, and a new clip may get the address of one that has died. Dropping
// expired entries before the lookup keeps it from being given the dead clip's sound. Returns 0 on
// failure and caches nothing then, so the next voice tries again.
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

// Returns kNoVoice when there is no clip, its stream does not open or the device gives no buffer
// or source. The voice enters the map only after all of that has worked, so a failure leaves no
// half-made voice.
VoiceId OpenAlAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return kNoVoice;
    std::unique_ptr<Stream> stream;
    ALuint buffer = 0;
    if (clip->streamed()) {
        stream = std::make_unique<Stream>();
        stream->reader = clip->OpenStream();
        if (!stream->reader) {
            ReportOnce(*clip, "could not be opened");
            return kNoVoice;
        }
        alGetError();
        stream->buffers.resize(kStreamBuffers);
        alGenBuffers(kStreamBuffers, stream->buffers.data());
        if (alGetError() != AL_NO_ERROR) return kNoVoice;
        stream->free = stream->buffers;
    } else {
        buffer = BufferFor(clip);
        if (!buffer) return kNoVoice;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {  // the device has no more sources
        if (stream) alDeleteBuffers(kStreamBuffers, stream->buffers.data());
        return kNoVoice;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    // A streamed voice skips this: a source given a fixed buffer accepts no queue until that
    // buffer is detached.
    if (buffer) alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    VoiceId id = next_++;
    if (next_ == kNoVoice) next_ = 1;
    Voice& v = voices_[id];
    v.source = source;
    v.clip = std::move(clip);
    v.stream = std::move(stream);
    return id;
}

// Setting AL_BUFFER to 0 releases the shared buffer or the whole queue, and OpenAL refuses that on
// a playing source, hence the stop before it. Only detached buffers can be deleted, so a stream's
// own go last; a shared one stays for other voices.
void OpenAlAudioBackend::DestroyVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    alDeleteSources(1, &it->second.source);
    if (it->second.stream) alDeleteBuffers(kStreamBuffers, it->second.stream->buffers.data());
    voices_.erase(it);
}

// insert tells whether the clip is new to the set, so a clip that fails on every Play is logged
// once, and a later failure of another kind is not logged.
void OpenAlAudioBackend::ReportOnce(const AudioClip& clip, const std::string& what) {
    if (reported_.insert(&clip).second) Log::Warning("sound \"" + clip.name + "\" " + what);
}

// The deque mirrors the source's queue, both oldest first, so each unqueued buffer matches the
// front entry. The two must change together, or Position would count from the wrong block. Needs a
// voice with a stream, as do Fill, Restart and Settle.
void OpenAlAudioBackend::Reclaim(Voice& v) {
    Stream& s = *v.stream;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !s.queued.empty(); --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        s.free.push_back(b);
        s.queued.pop_front();
    }
}

void OpenAlAudioBackend::Fill(Voice& v) {
    Stream& s = *v.stream;
    const int ch = std::max(1, v.clip->channels);
    const int64_t length = v.clip->samples;
    // Stops when all buffers are queued or nothing is left to read. A 20000-frame clip without a
    // loop, read in full, gives blocks of 8192, 8192 and 3616 frames; the short one marks the end
    // and one buffer stays free.
    while (!s.free.empty() && !s.finished) {
        // Noted before the read, as the clip frame this block starts with: a looping stream
        // standing at 88200 of 88200 starts it at 0.
        const int64_t start = s.loop && s.position >= length ? 0 : s.position;
        scratch_.resize(static_cast<size_t>(kStreamBlock) * static_cast<size_t>(ch));
        bool damaged = false;
        const int got = s.reader->ReadLooping(scratch_.data(), kStreamBlock, ch, length, s.loop, s.position, damaged);
        if (damaged) {
            // Playing on would loop a broken piece or stutter: the sound ends where the file does.
            ReportOnce(*v.clip, "is damaged and stops after " + std::to_string(s.position / v.clip->frequency) + " s");
            s.finished = true;
        } else if (got < kStreamBlock) {
            s.finished = true;  // the end of a sound that does not loop
        }
        if (got <= 0) break;
        ALenum format = AL_FORMAT_MONO16;
        Pcm16(scratch_.data(), static_cast<size_t>(got), ch, pcm_, format);
        const ALuint b = s.free.back();
        alBufferData(b, format, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)),
                     v.clip->frequency);
        alSourceQueueBuffers(v.source, 1, &b);
        s.free.pop_back();
        s.queued.push_back({start, got});
    }
}

void OpenAlAudioBackend::Restart(Voice& v, int64_t frame) {
    Stream& s = *v.stream;
    // Rewound, the source counts the buffers queued next as waiting; stopped, it would count them played.
    alSourceStop(v.source);
    alSourceRewind(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    s.free = s.buffers;
    s.queued.clear();
    s.finished = false;
    s.position = 0;
    // A seek that fails falls back to the beginning. If that fails too, finished with an empty
    // queue makes the next Settle turn a playing voice into a stopped one, so nobody waits for it.
    if (frame > 0 && !s.reader->Seek(frame)) frame = 0;
    if (frame == 0 && !s.reader->Seek(0)) {
        ReportOnce(*v.clip, "cannot be played again");
        s.finished = true;
        return;
    }
    s.position = frame;
    Fill(v);
}

void OpenAlAudioBackend::Settle(Voice& v) {
    Stream& s = *v.stream;
    if (s.state != VoiceState::Playing) return;
    Reclaim(v);
    ALint state = AL_INITIAL;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A source also stops when its queue merely ran dry, so that alone is no end: if blocks are
    // still queued or there is more to read, the voice stays Playing and Update starts the source
    // again.
    if (lost_ || (state != AL_PLAYING && s.queued.empty() && s.finished)) {
        alSourceStop(v.source);
        s.state = VoiceState::Stopped;
    }
}

void OpenAlAudioBackend::Update(double /*dt*/) {
    if (!lost_ && !Connected()) {
        lost_ = true;
        Log::Warning("the sound device is gone; running without sound");
        // Every voice ends here, so no source waits on one that can no longer play.
        for (auto& [id, v] : voices_) {
            alSourceStop(v.source);
            if (v.stream) v.stream->state = VoiceState::Stopped;
        }
    }
    for (auto& [id, v] : voices_) {
        if (!v.stream) continue;
        // Settle comes first since it returns played buffers to the free list, which Fill then
        // needs; the source is checked last, when there is something to play again.
        Settle(v);
        if (v.stream->state != VoiceState::Playing) continue;
        Fill(v);
        ALint state = AL_INITIAL;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // A queue that ran dry (a long frame) starts again where it stopped.
        if (state != AL_PLAYING && !v.stream->queued.empty()) alSourcePlay(v.source);
    }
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
    Voice* v = Find(voice);
    if (!v) return;
    // A queue must not loop in OpenAL: the stream wraps to its start itself.
    if (v->stream)
        v->stream->loop = loop;
    else
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioBackend::Connected() const {
    if (connected_) return connected_();
    if (!alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return true;
    ALCint connected = 1;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected != 0;
}

void OpenAlAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    // Without its device a voice stays stopped, as its source then reports.
    if (!v || lost_ || State(voice) == VoiceState::Playing) return;
    // A stopped stream is rebuilt from the pending position or the beginning: 1.5 s at 44100 Hz
    // becomes frame 66150. A paused one keeps its queue and simply goes on.
    if (v->stream) {
        if (v->stream->state == VoiceState::Stopped)
            Restart(*v, v->pendingSeek >= 0 ? static_cast<int64_t>(v->pendingSeek * v->clip->frequency) : 0);
        v->stream->state = VoiceState::Playing;
        alSourcePlay(v->source);
    } else {
        alSourcePlay(v->source);
        if (v->pendingSeek >= 0) alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(v->pendingSeek));
    }
    v->pendingSeek = -1;
}

// State settles a stream first, so one that has just ended is not paused. The stream's state must
// change too, or Update would find the source not playing and start it again.
void OpenAlAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || State(voice) != VoiceState::Playing) return;
    alSourcePause(v->source);
    if (v->stream) v->stream->state = VoiceState::Paused;
}

// Also forgets a stored position, so the next Play starts at the beginning. A stream's reader is
// left where it is, because that Play goes through Restart, which seeks.
void OpenAlAudioBackend::Stop(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    alSourceStop(v->source);
    alSourceRewind(v->source);
    v->pendingSeek = -1;
    if (v->stream) {
        alSourcei(v->source, AL_BUFFER, 0);
        v->stream->free = v->stream->buffers;
        v->stream->queued.clear();
        v->stream->state = VoiceState::Stopped;
    }
}

void OpenAlAudioBackend::Seek(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v) return;
    const double length = v->clip->lengthSeconds();
    if (!std::isfinite(seconds)) return;
    // OpenAL takes offsets strictly inside the buffer.
    const double last = std::max(0.0, length - 1.0 / std::max(1, v->clip->frequency));
    // One frame before the end is the furthest allowed: a 2 s clip at 100 Hz takes at most 1.99.
    // The max above keeps the upper bound from going below 0 for an empty clip, as clamp requires.
    seconds = std::clamp(seconds, 0.0, last);
    const VoiceState state = State(voice);
    if (state == VoiceState::Stopped) {
        v->pendingSeek = seconds;
    } else if (v->stream) {
        Restart(*v, static_cast<int64_t>(seconds * v->clip->frequency));
        if (state == VoiceState::Playing) alSourcePlay(v->source);
    } else {
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
    }
}

VoiceState OpenAlAudioBackend::State(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return VoiceState::Stopped;
    if (v->stream) {
        Settle(*v);
        return v->stream->state;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

double OpenAlAudioBackend::Position(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return 0;
    // A stopped voice reports where the next Play will start.
    if (State(voice) == VoiceState::Stopped) return v->pendingSeek >= 0 ? v->pendingSeek : 0.0;
    if (v->stream) {
        Reclaim(*v);
        const Stream& s = *v->stream;
        if (s.queued.empty()) return static_cast<double>(std::min<int64_t>(s.position, v->clip->samples)) / v->clip->frequency;
        // Played buffers were just taken off the queue, so the offset counts from the one sounding.
        ALint offset = 0;
        alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
        const auto [start, frames] = s.queued.front();
        // A block may run over the clip's end in a loop, so the frame is wrapped: a block from
        // 80000 in an 82000-frame clip, 5000 frames in, gives 85000, which wraps to 3000.
        int64_t frame = start + std::clamp<int64_t>(offset, 0, frames);
        if (v->clip->samples > 0) frame %= v->clip->samples;
        return static_cast<double>(frame) / v->clip->frequency;
    }
    ALfloat offset = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &offset);
    return offset;
}

}  // namespace engine
