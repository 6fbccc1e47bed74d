#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace engine {

class AudioClip;

// Plays a clip, plus any number of overlapping one-shots, through the installed AudioBackend.
// Position and playing state are read back from the device once a frame (AudioSystem); commands
// act on the device at once. A disabled source, or one on an inactive object, holds its voices
// paused; a destroyed one stops them.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing; one-shots carry on.
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1; NaN is ignored
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // playback rate; below 0 reads as 0 (held still), NaN/inf ignored
    bool loop() const { return loop_; }
    void setLoop(bool loop);  // the main clip only; one-shots never loop
    bool mute() const { return mute_; }
    void setMute(bool mute);  // silences only: time keeps moving

    // Plays when the component is enabled (first activation included).
    bool playOnAwake = false;

    // The clip from its start. Nothing without a clip; a warning when the source is disabled.
    void Play();
    void Pause();                                                              // the clip and the one-shots
    void UnPause();                                                            // what Pause held
    void Stop();                                                               // the clip and the one-shots
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);  // scale clamped 0..1

    // The clip or a one-shot is sounding (muted counts; paused does not).
    bool isPlaying() const;

    // Position of the main clip; 0 when it is not playing or paused. Moving a stopped source has no
    // effect, since Play starts from the beginning.
    float time() const;
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int samples);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<AudioClip> clip;
        float scale = 1;      // one-shot volume scale
        bool paused = false;  // by Pause()
    };

    // Called by AudioSystem each frame: reads positions back and drops voices that ended.
    void Refresh();
    // Forgets voices of a backend that has been replaced.
    void CheckBackend();
    bool StartVoice(Voice& v, bool loop);
    void ApplyGain(const Voice& v);
    void Release(Voice& v);
    bool HasMain() const { return main_.id != kNoVoice; }
    template <class F>
    void ForEachVoice(F&& f);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool held_ = false;  // disabled: every voice paused until enabled again
    Voice main_;
    std::vector<Voice> oneShots_;
    double time_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
