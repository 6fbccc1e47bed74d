#include "coloring/EscapeEvent.h"

#include "coloring/ShapesManager.h"
#include "coloring/UIEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"

namespace Tintery {

void EscapeEvent::OnEscapeClick() {
    if (leaveTheApplication) {
        engine::SceneManager::LoadSceneAsync("menu");
        AudioSources* channels = AudioSources::instance.get();
        engine::AudioSource* music = channels ? channels->MusicAudioSource() : nullptr;
        if (music && !music->mute()) {
            if (AudioClips* clips = AudioClips::instance.get()) music->setClip(clips->backgroundMusic);
            music->Play();
        }
        return;
    }
    if (sceneName == "Album") {
        if (UIEvents::flag == 1)
            sceneName = "Album";
        else if (UIEvents::flag == 2)
            sceneName = "AlbumB";
    }
    // Leaving an album table for album selection must go the way that saves the album and frees its
    // store; a plain scene load would keep the store, and the next album opened would show this one.
    if ((sceneName == "SelectAlbum" || sceneName == "SelectAlbumB") && ShapesManager::instance) {
        if (UIEvents* events = UIEvents::instance.get()) {
            if (sceneName == "SelectAlbum")
                events->LoadSelectAlbumScene();
            else
                events->LoadSelectAlbumSceneB();
            return;
        }
    }
    StartCoroutine(LoadSceneAsync());
}

}  // namespace Tintery
