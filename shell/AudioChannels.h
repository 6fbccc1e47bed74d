#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class AudioClip;
}

// A music source and an effect source on one object (the first two audio sources, in order),
// with volumes taken from the settings store. Shared by the app-wide and the coloring channel sets.
class AudioChannels : public engine::Component {
public:
    // Float volumes, despite the names.
    static const std::string musicAudioSourceVolumeKey;
    static const std::string sfxAudioSourceVolumeKey;

    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    // Null when the object lacks that source.
    engine::AudioSource* MusicAudioSource() const;
    engine::AudioSource* SFXAudioSource() const;

    // Plays `clip` once on the effect source, only while the sound switch reads on.
    void PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip);

protected:
    void CollectSources();
    void ApplyStoredVolumes();
};
