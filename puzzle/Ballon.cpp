/*
 * Handles taps on the victory scene's balloons, bubbles and rockets. ballon() plays its sound and
 * removes the object after a delay, while the other two go through Pop, which also shows an effect
 * taken from Vectory. popped_ is shared by all three, so an object reacts once.
 */
#include "puzzle/Ballon.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "puzzle/Vectory.h"
#include "shell/Snapkit/AudioClips.h"

using namespace engine;

void Ballon::ballon() {
    // One pop per balloon, however often a finger lands on it before it goes.
    if (popped_) return;
    popped_ = true;
    StartCoroutine(StopPlaying());
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ExplodeSFX();
    // The delay outlasts StopPlaying's 0.05 s wait, which needs the object alive.
    Destroy(&gameObject(), 0.95f);
}

Task Ballon::StopPlaying() {
    co_await WaitForSeconds(0.05f);
    if (Animator* a = gameObject().GetComponent<Animator>()) a->SetBool("play", false);
}

void Ballon::bubbleEffect() {
    Pop(false);
}

void Ballon::rocketEffect() {
    Pop(true);
}

void Ballon::Pop(bool rocket) {
    if (popped_) return;
    popped_ = true;
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) rocket ? clips->RocketSFX() : clips->BubbleSFX();
    Vectory* v = Vectory::instance.get();
    // The name selects the effect, so "redrocket" matches only through rocketEffect; without a
    // match the object still disappears, with no effect.
    const std::string& n = gameObject().name();
    Ref<GameObject> effect;
    if (v) {
        if (n == (rocket ? "redrocket" : "redbubble")) effect = rocket ? v->rocketEffect : v->bubbleEffect;
        if (n == (rocket ? "bluerocket" : "bluebubble")) effect = rocket ? v->blueRocketEffect : v->blueBubbleEffect;
        if (n == (rocket ? "purplerocket" : "purplebubble"))
            effect = rocket ? v->purpleRocketEffect : v->purpleBubbleEffect;
    }
    if (GameObject* fx = effect.get()) {
        fx->transform().setPosition(transform().position());
        // Switching off first makes the next line a fresh activation even if an earlier pop left
        // the effect on.
        fx->SetActive(false);
        fx->SetActive(true);
    }
    // Only the image is hidden, because Burst still has to run on this object.
    if (Image* img = gameObject().GetComponent<Image>()) img->setEnabled(false);
    StartCoroutine(Burst(effect));
}

Task Ballon::Burst(Ref<GameObject> effect) {
    co_await WaitForSeconds(0.3f);
    if (GameObject* fx = effect.get()) fx->SetActive(false);
    Destroy(&gameObject());
}
