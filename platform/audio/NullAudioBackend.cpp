/*
 * Simulates playback by arithmetic on a clock: a voice stores a position and the time at which it
 * was taken. Commands and state queries go through Settle, which first brings the voice up to the
 * present, so time already elapsed counts at the old pitch and loop setting. Nothing runs between
 * calls; the end of a clip is noticed when its voice is next settled.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

namespace engine {
namespace {
// Accumulated frame times are not exact; an end this close counts as reached.
constexpr double kEndEpsilon = 1e-9;
}  // namespace

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

double NullAudioBackend::Now() const {
    // A supplied clock wins over the world's. With neither, time stands at 0 and voices do not
    // move.
    if (clock_) return clock_();
    World* w = World::Current();
    return w ? w->time().now : 0.0;
}

NullAudioBackend::Voice* NullAudioBackend::Settle(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    Voice& v = it->second;
    const double now = Now();
    if (v.state == VoiceState::Playing) {
        const double length = v.clip ? v.clip->lengthSeconds() : 0.0;
        // A voice anchored at 1 s when the clock read 10, with pitch 2, is at 2 s when it reads
        // 10.5.
        double pos = v.anchorPosition + (now - v.anchorTime) * v.pitch;
        if (v.loop) {
            // A 3 s clip at 7.5 s wraps to 1.5 s. A remainder just short of the length is a
            // finished pass blurred by rounding, so it becomes 0. An empty clip stays at 0, as
            // fmod by zero would give NaN.
            pos = length > 0 ? std::fmod(pos, length) : 0.0;
            if (length - pos < kEndEpsilon) pos = 0;
        } else if (pos + kEndEpsilon >= length) {
            v.state = VoiceState::Stopped;
            pos = 0;
        }
        v.anchorPosition = pos;
    }
    // Voices that are not playing are re-anchored too, so time spent paused is not added when they
    // play again.
    v.anchorTime = now;
    return &v;
}

VoiceId NullAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return kNoVoice;
    VoiceId id = next_++;
    // After the largest id the counter wraps to 0, which means no voice, so it is skipped.
    if (next_ == kNoVoice) next_ = 1;
    Voice v;
    v.clip = std::move(clip);
    v.anchorTime = Now();
    voices_[id] = std::move(v);
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Settle(voice)) v->gain = gain;
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
    // Pitch 0 freezes the position while the state stays Playing.
    if (Voice* v = Settle(voice)) v->pitch = std::isfinite(pitch) && pitch > 0 ? pitch : 0.f;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Settle(voice)) v->loop = loop;
}

void NullAudioBackend::Play(VoiceId voice) {
    // Playing a voice that already plays does not rewind it; one that ended starts from 0, where
    // Settle left it.
    if (Voice* v = Settle(voice)) v->state = VoiceState::Playing;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Settle(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Settle(voice)) {
        v->state = VoiceState::Stopped;
        v->anchorPosition = 0;
    }
}

void NullAudioBackend::Seek(VoiceId voice, double seconds) {
    Voice* v = Settle(voice);
    if (!v || !std::isfinite(seconds)) return;
    const double length = v->clip ? v->clip->lengthSeconds() : 0.0;
    // Settle has just set the anchor time to now, so moving the position is enough. The state is
    // kept, and a playing voice without loop that is moved to the length stops when next settled.
    v->anchorPosition = std::clamp(seconds, 0.0, length);
}

VoiceState NullAudioBackend::State(VoiceId voice) {
    Voice* v = Settle(voice);
    return v ? v->state : VoiceState::Stopped;
}

double NullAudioBackend::Position(VoiceId voice) {
    Voice* v = Settle(voice);
    return v ? v->anchorPosition : 0.0;
}

std::vector<VoiceId> NullAudioBackend::voiceIds() const {
    std::vector<VoiceId> ids;
    for (const auto& [id, v] : voices_) ids.push_back(id);
    return ids;
}

// The inspection getters look the voice up without Settle, since these values do not change with
// time.
float NullAudioBackend::gain(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.f : it->second.gain;
}

float NullAudioBackend::pitch(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.f : it->second.pitch;
}

bool NullAudioBackend::loop(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.loop;
}

}  // namespace engine
