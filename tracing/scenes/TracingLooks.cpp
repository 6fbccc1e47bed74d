/*
 * Draws in code the looks that animators are asked for. Typically an Update consumes a trigger,
 * which starts the effect once, and sets a bool of the same name, which keeps it going until other
 * code clears it. That is how WinDialog::Hide closes the panel shown here: it clears "Running",
 * and the next Update sees it. The marker only reads a bool, and the burst runs on time alone.
 */
#include "tracing/scenes/TracingLooks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tracing/GameManager.h"
#include "tracing/Shape.h"
#include "tracing/StarsEffect.h"
#include "tracing/WinDialog.h"

using namespace engine;

namespace tracing_scenes {

namespace {

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5. Input outside 0 to 1 is held at the
// ends, which HandLook uses for its pauses.
float Smooth(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void TriggerLatch::Update() {
    auto* a = gameObject().GetComponent<Animator>();
    if (!a) return;
    for (const std::string& n : names)
        if (a->ConsumeTrigger(n)) a->SetBool(n, true);
}

void HandLook::Update() {
    Image* h = hand.get();
    auto* shape = gameObject().GetComponent<::Letterpath::Shape>();
    auto* a = gameObject().GetComponent<Animator>();
    if (!h) return;
    ::Letterpath::Letterpath::Path* path = shape && a && shape->enabled() ? shape->CurrentPath() : nullptr;
    if (!path || shape->completed) {
        h->setEnabled(false);
        // Forgetting the trigger keeps the hand hidden until it is fired anew.
        running_.clear();
        return;
    }
    // A trigger named after the letter itself is used up without effect.
    a->ConsumeTrigger(gameObject().name());
    const std::string trigger = shape->HandTrigger(*path);
    if (a->ConsumeTrigger(trigger)) {
        a->SetBool(trigger, true);
        running_ = trigger;
        elapsed_ = 0;
    }
    // When the current path changes, its trigger no longer matches running_, so the hand hides
    // until the new path's trigger fires.
    if (running_ != trigger || !a->GetBool(trigger)) {
        h->setEnabled(false);
        return;
    }
    elapsed_ += Time::deltaTime();
    const float phase = std::fmod(elapsed_, kCycle);
    // The hand rests on the start for 0.35 seconds, then moves, and reaches the end 0.45 seconds
    // before the cycle is over.
    const float t = Smooth((phase - 0.35f) / (kCycle - 0.8f));
    const Vec3 p = path->GuidePoint(t);
    h->transform().setPosition({p.x, p.y, h->transform().position().z});
    // Fades in over the first 0.25 seconds, so the hand is fully visible before it moves.
    h->color = Color{1, 1, 1, std::min(1.f, phase / 0.25f)};
    h->setEnabled(true);
}

void MarkerLook::Update() {
    auto* a = gameObject().GetComponent<Animator>();
    auto* disc = gameObject().GetComponent<Image>();
    const bool selected = a && a->enabled() && a->GetBool("Select");
    // Back to 0 when not selected, so the next pulse starts from normal size.
    elapsed_ = selected ? elapsed_ + Time::deltaTime() : 0;
    // Swings between 0.88 and 1.12, about once a second.
    const float s = selected ? 1.f + 0.12f * std::sin(elapsed_ * 6) : 1.f;
    transform().setLocalScale({s, s, 1});
    if (disc)
        for (Text* t : gameObject().GetComponentsInChildren<Text>(true)) t->color.a = disc->color.a;
}

void PanelLook::Update() {
    Animator* a = animator.get();
    GameObject* p = panel.get();
    if (!a || !p) return;
    if (a->ConsumeTrigger("On")) {
        a->SetBool("On", true);
        p->SetActive(true);
    }
    // Tested after "On", so if both are pending in one frame the panel ends up hidden.
    if (a->ConsumeTrigger("Off")) p->SetActive(false);
}

void VeilLook::Update() {
    Animator* a = animator.get();
    Image* i = image.get();
    if (!a || !i) return;
    if (a->ConsumeTrigger("Running")) a->SetBool("Running", true);
    i->setEnabled(a->GetBool("Running"));
}

void WinDialogLook::Update() {
    auto* a = gameObject().GetComponent<Animator>();
    auto* dialog = gameObject().GetComponent<::Letterpath::WinDialog>();
    GameObject* p = panel.get();
    if (!a || !p) return;
    if (a->ConsumeTrigger("Running")) {
        a->SetBool("Running", true);
        p->SetActive(true);
        if (dialog) {
            if (auto* gm = world().FindObjectOfType<::Letterpath::GameManager>())
                if (Letterpath::Shape* shape = gm->shape.get()) dialog->SetLevelTitle(shape->GetTitle());
            // Started on the dialog itself, so that the StopAllCoroutines in its Hide reaches it.
            dialog->StartCoroutine(dialog->FadeStars());
        }
        if (auto* effect = gameObject().GetComponentInChildren<::Letterpath::StarsEffect>(true))
            effect->CreateStarsEffect();
    }
    if (!a->GetBool("Running") && p->activeSelf()) p->SetActive(false);
}

void StarLook::Update() {
    auto* a = gameObject().GetComponent<Animator>();
    Image* i = image.get();
    if (!a || !i) return;
    if (a->ConsumeTrigger("Running")) {
        a->SetBool("Running", true);
        elapsed_ = 0;
    }
    const bool lit = a->GetBool("Running");
    elapsed_ += Time::deltaTime();
    // Jumps to about 1.35 and shrinks back in 0.3 seconds: at 0.15 seconds it is 1.175.
    const float pop = lit ? 1.f + 0.35f * std::max(0.f, 1.f - elapsed_ / 0.3f) : 1.f;
    i->transform().setLocalScale({pop, pop, 1});
    i->color = lit ? Color::white() : Color{1, 1, 1, 0};
}

void BurstLook::Update() {
    elapsed_ += Time::deltaTime();
    const float t = std::min(1.f, elapsed_ / kSeconds);
    const int n = transform().childCount();
    for (int i = 0; i < n; ++i) {
        Transform* star = transform().GetChild(i);
        // Spreads the children evenly round a circle; five stars stand 72 degrees apart.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        // Fast at first, then slowing: at half time a star has covered three quarters of kReach.
        const float d = kReach * (1 - (1 - t) * (1 - t));
        star->setLocalPosition({std::cos(a) * d, std::sin(a) * d, 0});
        const float s = 0.6f + 0.6f * t;
        star->setLocalScale({s, s, 1});
        // Fades late: alpha is still 0.75 at half time and reaches 0 at the end, just as the
        // object is destroyed.
        if (auto* image = star->gameObject().GetComponent<Image>()) image->color.a = 1 - t * t;
    }
    if (t >= 1) Destroy(&gameObject());
}

}  // namespace tracing_scenes
