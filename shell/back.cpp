/*
 * LoadMenuScene restarts the music before it requests the menu. PlayMusic is static, so code
 * without a back button can use it too.
 */
#include "shell/back.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "shell/Snapkit/AudioSources.h"

void back::PlayMusic() {
    Snapkit::AudioSources* channels = Snapkit::AudioSources::instance.get();
    engine::AudioSource* music = channels ? channels->MusicAudioSource() : nullptr;
    if (music && !music->mute()) music->Play();
}

void back::LoadMenuScene() {
    PlayMusic();
    engine::SceneManager::LoadScene("menu");
}
