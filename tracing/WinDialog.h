/*
 * Declares the win dialog, whose star sequence is a coroutine that callers start apart from Show.
 */
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

namespace Letterpath {

class Timer;

// The dialog that opens when a shape is completed and reveals the stars just earned.
class WinDialog : public engine::Component {
public:
    // Each value is one less than the number of stars it stands for, so THREE is 2.
    enum class StarsNumber { ONE = 0, TWO = 1, THREE = 2 };
    // Seconds between one star and the next.
    static constexpr float kStarDelay = 0.5f;

    // FadeStars overwrites this with the rating in the timer's progress when there is one.
    StarsNumber starsNumber = StarsNumber::ONE;
    // May be null, in which case the stars appear without a sound.
    std::shared_ptr<engine::AudioClip> starSoundEffect;
    engine::Ref<engine::Animator> WinDialogAnimator;
    engine::Ref<engine::Animator> firstStarFading, secondStarFading, thirdStarFading;
    engine::Ref<engine::Text> levelTitle;
    engine::Ref<Timer> timer;
    engine::Ref<engine::AudioSource> effectsAudioSource;

    void Show();
    void Hide();
    engine::Task FadeStars();
    void SetLevelTitle(const std::string& value);

    void Awake() override;
    void OnEnable() override;

private:
    void LookUp();
    void RevealStar(const engine::Ref<engine::Animator>& star);
};

}  // namespace Letterpath
