/*
 * Runs the win dialog and its stars through the "Running" trigger and bool of four animators. Show
 * fires only the dialog's own trigger; FadeStars is a separate coroutine that takes the rating
 * from the timer's progress and reveals the stars one after another. Hide stops that coroutine and
 * clears all four animators, and it also runs on enable, so the dialog starts closed and dark.
 */
#include "tracing/WinDialog.h"

#include "platform/audio/AudioHelper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "tracing/GameManager.h"
#include "tracing/Progress.h"
#include "tracing/Timer.h"

namespace Letterpath {

namespace {

engine::Animator* ChildAnimator(engine::Transform& root, const std::string& path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// Fills only the references that are still empty, so one assigned beforehand is kept.
void WinDialog::LookUp() {
    if (!WinDialogAnimator) WinDialogAnimator = gameObject().GetComponent<engine::Animator>();
    if (!firstStarFading) firstStarFading = ChildAnimator(transform(), "Stars/FirstStarFading");
    if (!secondStarFading) secondStarFading = ChildAnimator(transform(), "Stars/SecondStarFading");
    if (!thirdStarFading) thirdStarFading = ChildAnimator(transform(), "Stars/ThirdStarFading");
    if (!levelTitle)
        if (engine::Transform* t = transform().Find("Level"))
            levelTitle = t->gameObject().GetComponent<engine::Text>();
    if (!timer)
        if (engine::GameObject* time = world().Find("Time")) timer = time->GetComponent<Timer>();
    if (!effectsAudioSource) effectsAudioSource = GameManager::EffectsSource(world());
}

void WinDialog::Awake() {
    LookUp();
}

void WinDialog::OnEnable() {
    Hide();
}

void WinDialog::Show() {
    if (engine::Animator* a = WinDialogAnimator.get()) a->SetTrigger("Running");
}

void WinDialog::Hide() {
    // Comes first: a FadeStars still waiting out its delay would otherwise light a star after the
    // dialog has closed.
    StopAllCoroutines();
    for (engine::Animator* a :
         {WinDialogAnimator.get(), firstStarFading.get(), secondStarFading.get(), thirdStarFading.get()})
        if (a) {
            a->SetBool("Running", false);
            a->ResetTrigger("Running");  // a star fired but not yet shown stays dark
        }
}

void WinDialog::SetLevelTitle(const std::string& value) {
    // An empty title leaves the label as it is.
    if (value.empty()) return;
    if (engine::Text* label = levelTitle.get()) label->text = value;
}

void WinDialog::RevealStar(const engine::Ref<engine::Animator>& star) {
    // The source only supplies the volume. Without a source, a clip or any volume the star still
    // appears, silently.
    if (engine::AudioSource* source = effectsAudioSource.get())
        if (starSoundEffect && source->volume() > 0)
            engine::AudioHelper::PlayClipAtPoint(starSoundEffect, {0, 0, 0}, source->volume());
    if (engine::Animator* a = star.get()) a->SetTrigger("Running");
}

engine::Task WinDialog::FadeStars() {
    // The rating is read once, at the start. Without a timer or progress the last starsNumber
    // stands.
    if (Timer* t = timer.get())
        if (Progress* p = t->progress.get()) starsNumber = p->starsNumber;
    RevealStar(firstStarFading);
    // With TWO, stars show at 0 and 0.5 seconds; with THREE, another follows at 1 second.
    if (starsNumber != StarsNumber::ONE) {
        co_await engine::WaitForSeconds(kStarDelay);
        RevealStar(secondStarFading);
        if (starsNumber == StarsNumber::THREE) {
            co_await engine::WaitForSeconds(kStarDelay);
            RevealStar(thirdStarFading);
        }
    }
    co_await engine::NextFrame();
}

}  // namespace Letterpath
