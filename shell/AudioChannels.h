#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {
class AudioClip;
}

// The rule of the process-wide audio objects: the first of a kind is kept and outlives scene loads,
// a later copy destroys its own object. True when `self` is the one kept.
template <class T>
bool KeepFirstForProcess(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        engine::Destroy(&self.gameObject());
        return false;
    }
    instance = &self;
    engine::DontDestroyOnLoad(&self.gameObject());
    return true;
}

// A music source and an effect source on one object (the first two audio sources, in order),
// with volumes taken from the settings store. Shared by the app-wide, coloring and letter-tracing
// channel sets.
class AudioChannels : public engine::Component {
public:
    // Float volumes, despite the names.
    static const std::string musicAudioSourceVolumeKey;
    static const std::string sfxAudioSourceVolumeKey;

    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    // Null when the object lacks that source.
    engine::AudioSource* MusicAudioSource() const;
    engine::AudioSource* SFXAudioSource() const;
    // The music source while it is there and not muted.
    engine::AudioSource* AudibleMusic() const;

    // Plays `clip` on the music source from its start unless that source is missing or muted.
    // `turnLoopOn` also sets it looping; otherwise looping stays as the scene made it.
    void StartMusic(const std::shared_ptr<engine::AudioClip>& clip, bool turnLoopOn);

    // Plays `clip` once on the effect source, only while the sound switch reads on.
    void PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip);

protected:
    // Keeps this object for the process when it is the first of its kind `T` and collects its
    // sources; false for a later copy, which is on its way out.
    template <class T>
    bool KeepFirstAndCollect(engine::Ref<T>& instance) {
        if (!KeepFirstForProcess(instance, static_cast<T&>(*this))) return false;
        CollectSources();
        return true;
    }

    void CollectSources();
    void ApplyStoredVolumes();
};
