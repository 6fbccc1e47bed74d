/*
 * Works out the path to trace next from the paths' `completed` flags and steers the number markers
 * and the hand animation by it. The current path is not stored but searched for at each call, so
 * completing a path is what moves the shape on.
 */
#include "tracing/Shape.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "shell/Letterpath/AudioSources.h"
#include "tracing/CompoundShape.h"
#include "tracing/GameManager.h"

namespace Letterpath {

std::string Shape::TitleOf(const std::string& objectName) {
    // Without a "-" the whole name comes back, as find gives npos and substr stops at the end.
    return objectName.substr(0, objectName.find('-'));
}

void Shape::Start() {
    // While a word is in play its letters do not start their own numbers and hand.
    if (GameManager::compoundShape || paths.empty()) return;
    ShowPathNumbers(0);
    Invoke(
        "EnableTracingHand", [this] { EnableTracingHand(); }, 0.2f);
}

int Shape::GetCurrentPathIndex() const {
    // An empty slot counts as unfinished, so CurrentPath can be null although the index is not -1.
    for (size_t i = 0; i < paths.size(); ++i)
        if (!paths[i] || !paths[i]->completed) return static_cast<int>(i);
    return -1;
}

Letterpath::Path* Shape::CurrentPath() const {
    const int i = GetCurrentPathIndex();
    return i < 0 ? nullptr : paths[static_cast<size_t>(i)].get();
}

bool Shape::IsCurrentPath(const Letterpath::Path* path) const {
    if (!enablePriorityOrder) return true;
    if (!path) return false;
    // With path 1 done and paths 2 and 3 open, 1 and 2 pass and 3 does not: the walk stops at the
    // first unfinished path.
    for (const auto& p : paths) {
        if (p.get() == path) return true;
        if (!p || !p->completed) return false;
    }
    return true;  // not one of this shape's paths
}

void Shape::ShowPathNumbers(int index) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (Letterpath::Path* p = paths[i].get()) p->SetNumbersStatus(static_cast<int>(i) == index);
}

std::string Shape::GetTitle() const {
    if (CompoundShape* word = GameManager::compoundShape.get()) return TitleOf(word->gameObject().name());
    return TitleOf(gameObject().name());
}

void Shape::Spell() {
    if (!clip) return;
    AudioSources* sources = AudioSources::instance.get();
    engine::AudioSource* voice = sources ? sources->SFXAudioSource() : nullptr;
    if (!voice) return;
    voice->Stop();
    voice->setClip(clip);
    voice->Play();
}

std::string Shape::HandTrigger(const Letterpath::Path& path) const {
    std::string name = path.gameObject().name();
    if (name.starts_with("Path")) name.replace(0, 4, TitleOf(gameObject().name()));
    return name;
}

void Shape::EnableTracingHand() {
    Letterpath::Path* current = CurrentPath();
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!current || !animator) return;
    animator->SetTrigger(gameObject().name());
    animator->SetTrigger(HandTrigger(*current));
}

void Shape::DisableTracingHand() {
    // The trigger belongs to the path that is current now; once that path is marked completed,
    // this call addresses the next one.
    Letterpath::Path* current = CurrentPath();
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!current || !animator) return;
    const std::string trigger = HandTrigger(*current);
    animator->ResetTrigger(trigger);  // a demonstration not yet begun must not begin
    animator->SetBool(trigger, false);
}

}  // namespace Letterpath
