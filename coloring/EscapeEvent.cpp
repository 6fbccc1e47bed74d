#include "coloring/EscapeEvent.h"

#include "coloring/ShapesManager.h"
#include "coloring/UIEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"

namespace Tintery {

void EscapeEvent::OnEscapeClick() {
    UIEvents* events = UIEvents::instance.get();
    if (leaveTheApplication) {
        // The first way out of a scene wins: during an album's loading pause the album opens.
        if (events && !events->TakeSceneChange()) return;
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
    if (events) {
        // The back key goes the way the scene's back button goes. From the coloring screen that plays
        // the app music the screen paused; from an album table it saves the album and frees its store,
        // where a plain scene load would keep the store and the next album opened would show this one.
        if ((sceneName == "Album" || sceneName == "AlbumB") && (UIEvents::flag == 1 || UIEvents::flag == 2)) {
            events->LoadAlbumScene();
            return;
        }
        if ((sceneName == "SelectAlbum" || sceneName == "SelectAlbumB") && ShapesManager::instance) {
            if (sceneName == "SelectAlbum")
                events->LoadSelectAlbumScene();
            else
                events->LoadSelectAlbumSceneB();
            return;
        }
        if (!events->TakeSceneChange()) return;
    }
    StartCoroutine(LoadSceneAsync());
}

}  // namespace Tintery
