/*
 * Turns play, pause and setting calls into commands on backend voices: one main voice for the set
 * clip and a list of one-shot voices. Commands run CheckBackend before they touch a voice, so ids
 * of a replaced backend never reach the new one. Settings are kept in the source and applied to
 * each new voice as it starts. Refresh copies the main voice's position into time_ and drops
 * voices that have stopped, so time() and isPlaying() answer from this stored state without asking
 * the device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceList.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace engine {

// A one-shot enters the list only after StartVoice succeeded, and the main voice is tested here,
// so callbacks can use v.id unchecked. They must not add or remove one-shots, which would break
// the loop.
template <class F>
void AudioSource::ForEachVoice(F&& f) {
    if (HasMain()) f(main_);
    for (Voice& v : oneShots_) f(v);
}

AudioSource::AudioSource() {
    InstanceList<AudioSource>::Add(this);
}

AudioSource::~AudioSource() {
    InstanceList<AudioSource>::Remove(this);
    Stop();
}

// The old ids are dropped without DestroyVoice, because their backend is gone and the same numbers
// may name other voices in the new one. generation_ starts at 0 and the system's at 1, so the
// first call also takes this path, with nothing to lose.
void AudioSource::CheckBackend() {
    if (generation_ == AudioSystem::generation()) return;
    generation_ = AudioSystem::generation();
    main_ = {};
    oneShots_.clear();
    time_ = 0;
}

// Resetting the whole struct also lets go of the clip and clears the pause mark; a second Release
// then does nothing.
void AudioSource::Release(Voice& v) {
    if (v.id != kNoVoice) AudioSystem::backend().DestroyVoice(v.id);
    v = {};
}

// Volume 0.5 and a one-shot scale of 0.5 give gain 0.25; the main voice keeps scale 1. Mute sends
// 0 but leaves volume_ alone, so unmuting restores the level.
void AudioSource::ApplyGain(const Voice& v) {
    AudioSystem::backend().SetGain(v.id, mute_ ? 0.f : volume_ * v.scale);
}

// Needs v.clip set, since the warning reads its name. Pitch, loop and gain are sent before Play so
// that the sound does not begin with a new voice's defaults. On failure the id is kNoVoice and the
// caller discards the rest of the voice.
bool AudioSource::StartVoice(Voice& v, bool loop) {
    AudioBackend& b = AudioSystem::backend();
    v.id = b.CreateVoice(v.clip);
    if (v.id == kNoVoice) {
        Log::Warning("no free audio voice for \"" + v.clip->name + "\"");
        return false;
    }
    b.SetPitch(v.id, pitch_);
    b.SetLoop(v.id, loop);
    ApplyGain(v);
    b.Play(v.id);
    return true;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) return;
    CheckBackend();
    Release(main_);
    time_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, because comparisons with it are false.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.f, 1.f);
    CheckBackend();
    ForEachVoice([&](Voice& v) { ApplyGain(v); });
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::max(pitch, 0.f);
    CheckBackend();
    ForEachVoice([&](Voice& v) { AudioSystem::backend().SetPitch(v.id, pitch_); });
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    CheckBackend();
    if (HasMain()) AudioSystem::backend().SetLoop(main_.id, loop);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    CheckBackend();
    ForEachVoice([&](Voice& v) { ApplyGain(v); });
}

void AudioSource::Play() {
    CheckBackend();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("audio source on \"" + name() + "\" is disabled and cannot play");
        return;
    }
    // A repeated Play is a restart: the old voice is given back before a new one is requested, so
    // the two never overlap or compete for a device slot.
    Release(main_);
    time_ = 0;
    main_.clip = clip_;
    if (!StartVoice(main_, loop_)) main_ = {};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    CheckBackend();
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("audio source on \"" + name() + "\" is disabled and cannot play");
        return;
    }
    Voice v;
    v.clip = std::move(clip);
    v.scale = std::isnan(volumeScale) ? 0.f : std::clamp(volumeScale, 0.f, 1.f);
    if (StartVoice(v, false)) oneShots_.push_back(std::move(v));
}

void AudioSource::Pause() {
    CheckBackend();
    AudioBackend& b = AudioSystem::backend();
    ForEachVoice([&](Voice& v) {
        if (v.paused) return;
        v.paused = true;
        // A held voice is already paused on the device, so only the mark changes; OnEnable reads
        // it and leaves the voice silent.
        if (!held_) b.Pause(v.id);
    });
    // Reading the position now keeps time() current without waiting for the next Refresh.
    if (HasMain()) time_ = b.Position(main_.id);
}

void AudioSource::UnPause() {
    CheckBackend();
    ForEachVoice([&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        if (!held_) AudioSystem::backend().Play(v.id);
    });
}

void AudioSource::Stop() {
    CheckBackend();
    Release(main_);
    for (Voice& v : oneShots_) Release(v);
    oneShots_.clear();
    time_ = 0;
}

bool AudioSource::isPlaying() const {
    // A const method cannot run CheckBackend, so voices of a replaced backend are ruled out by
    // comparing generations.
    if (held_ || generation_ != AudioSystem::generation()) return false;
    if (HasMain() && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

void AudioSource::setTime(float seconds) {
    CheckBackend();
    if (!std::isfinite(seconds) || !HasMain()) return;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, main_.clip->lengthSeconds());
    AudioSystem::backend().Seek(main_.id, time_);
}

float AudioSource::time() const {
    return generation_ == AudioSystem::generation() ? static_cast<float>(time_) : 0.f;
}

int AudioSource::timeSamples() const {
    if (!HasMain() || generation_ != AudioSystem::generation()) return 0;
    // The epsilon keeps a position that sums frame times from reading one sample short.
    int s = math::SafeFloorToInt(time_ * main_.clip->frequency + 1e-6);
    return std::clamp(s, 0, main_.clip->samples);
}

void AudioSource::setTimeSamples(int samples) {
    CheckBackend();
    if (!HasMain()) return;
    // Sample 22050 of a clip at 44100 frames per second becomes 0.5 seconds.
    time_ = static_cast<double>(std::clamp(samples, 0, main_.clip->samples)) / main_.clip->frequency;
    AudioSystem::backend().Seek(main_.id, time_);
}

void AudioSource::OnEnable() {
    CheckBackend();
    // Held voices resume before playOnAwake is considered. A main voice that still exists, even
    // one paused by Pause, therefore keeps its place and is not restarted.
    if (held_) {
        held_ = false;
        ForEachVoice([&](Voice& v) {
            if (!v.paused) AudioSystem::backend().Play(v.id);
        });
    }
    if (playOnAwake && !HasMain()) Play();
}

void AudioSource::OnDisable() {
    CheckBackend();
    // Refresh may already have called this, so a repeat must do nothing. The pause marks stay
    // untouched, which lets OnEnable tell held voices from those the caller paused.
    if (held_) return;
    held_ = true;
    AudioBackend& b = AudioSystem::backend();
    ForEachVoice([&](Voice& v) {
        if (!v.paused) b.Pause(v.id);
    });
    if (HasMain()) time_ = b.Position(main_.id);
}

void AudioSource::OnDestroy() {
    // The destructor stops again without harm, since no voice is left by then.
    Stop();
}

void AudioSource::Refresh() {
    CheckBackend();
    // A source can be switched off before its first OnEnable, when no OnDisable follows.
    if (!held_ && !isActiveAndEnabled()) OnDisable();
    AudioBackend& b = AudioSystem::backend();
    if (HasMain()) {
        // A voice paused while playing reports Paused and so survives this test.
        if (b.State(main_.id) == VoiceState::Stopped) {
            Release(main_);
            time_ = 0;
        } else {
            time_ = b.Position(main_.id);
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (b.State(it->id) == VoiceState::Stopped) {
            Release(*it);
            // erase returns the element after the removed one, so the iterator advances by itself
            // only in the other branch.
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
