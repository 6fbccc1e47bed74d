#include "shell/back.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "shell/Snapkit/AudioSources.h"

void back::LoadMenuScene() {
    Snapkit::AudioSources* channels = Snapkit::AudioSources::instance.get();
    engine::AudioSource* music = channels ? channels->MusicAudioSource() : nullptr;
    if (music && !music->mute()) music->Play();
    engine::SceneManager::LoadScene("menu");
}
