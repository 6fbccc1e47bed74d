/*
 * Feeds the bank's clips to the channels in AudioSources. Awake settles which bank stays in
 * `instance`, and Start relies on that to let one bank alone begin the music. The named effects
 * all pass through PlayEffect, which drops the sound when the channels or the effect source are
 * absent or that source is muted. JigsawSFX and BlocksSFX ask Resources for their clip at each
 * call.
 */
#include "shell/Snapkit/AudioClips.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "shell/Snapkit/AudioSources.h"

namespace Snapkit {

engine::Ref<AudioClips> AudioClips::instance;

void AudioClips::Awake() {
    KeepFirstForProcess(instance, *this);
}

void AudioClips::Start() {
    // Only the surviving bank starts the music, once, in the scene that made it.
    if (instance.get() == this) PlayBackgroundMusic();
}

void AudioClips::PlayBackgroundMusic() {
    if (AudioSources* channels = AudioSources::instance.get()) channels->StartMusic(backgroundMusic, true);
}

void AudioClips::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    AudioSources* channels = AudioSources::instance.get();
    engine::AudioSource* sfx = channels ? channels->SFXAudioSource() : nullptr;
    if (!sfx || sfx->mute()) return;
    channels->PlaySFXClip(clip, false);
}

void AudioClips::PlayPoppingBubbleSFX() {
    PlayEffect(poppingBubble);
}
void AudioClips::BubbleSFX() {
    PlayEffect(bubble);
}
void AudioClips::RocketSFX() {
    PlayEffect(rocketMusic);
}
void AudioClips::ExplodeSFX() {
    PlayEffect(explode);
}
void AudioClips::PlayFinishSFX() {
    PlayEffect(win);
}
void AudioClips::ButtonSFX() {
    PlayEffect(select);
}

void AudioClips::JigsawSFX(const std::string& clip) {
    PlayEffect(engine::Resources::Load<engine::AudioClip>(clip));
}

void AudioClips::BlocksSFX(const std::string& clip) {
    auto loaded = engine::Resources::Load<engine::AudioClip>(clip);
    // Stops here on a failed load, so no null clip reaches PlayEffect by this path.
    if (!loaded) {
        engine::Log::Info("music is null");
        return;
    }
    PlayEffect(loaded);
}

}  // namespace Snapkit
