/*
 * Stores named parameters and a state name, and drives per-frame callbacks from the bool
 * parameters. Update advances the state clock, then starts, continues or stops each look according
 * to its bool. Removal only sets a look's id to 0, and the sweep after the loop erases it, so
 * indices stay valid while callbacks run.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/core/World.h"

namespace engine {

namespace {
// Uses find because operator[] would insert a missing name, and could not be called on a const
// map.
template <class M, class V>
V Lookup(const M& map, const std::string& name, V fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
    return Lookup(bools_, name, false);
}
void Animator::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
}
int Animator::GetInteger(const std::string& name) const {
    return Lookup(ints_, name, 0);
}
void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
}
float Animator::GetFloat(const std::string& name) const {
    return Lookup(floats_, name, 0.f);
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}
bool Animator::GetTrigger(const std::string& name) const {
    return Lookup(triggers_, name, false);
}
bool Animator::ConsumeTrigger(const std::string& name) {
    return triggers_.erase(name) > 0;
}

// Playing the current state again restarts its time but raises no event.
void Animator::Play(const std::string& stateName) {
    const bool changed = stateName != state_;
    state_ = stateName;
    stateTime_ = 0;
    if (changed) onStateChanged.Invoke(state_);
}

int Animator::AddBoolLook(const std::string& boolName, std::function<void(float)> onFrame,
                          std::function<void()> onStop) {
    int id = nextLookId_++;
    looks_.push_back(Look{id, boolName, std::move(onFrame), std::move(onStop)});
    return id;
}

void Animator::RemoveLook(int id) {
    for (auto& l : looks_)
        if (l.id == id) {
            if (l.running) StopLook(l);
            // Leaving at once is required: onStop may have grown the vector, which invalidates
            // this loop's iterators.
            break;
        }
    // Look up again: onStop may have added looks.
    for (auto& l : looks_)
        if (l.id == id) l.id = 0;  // swept at the end of the next Update
}

void Animator::StopLook(Look& look) {
    // Cleared before the callback, so an onStop that removes its own look does not run a second
    // time.
    look.running = false;
    auto stop = look.onStop;  // `look` may move if the callback adds a look
    if (stop) stop();
}

void Animator::Update() {
    const float dt = static_cast<float>(world().time().delta) * speed;
    stateTime_ += dt;
    // Indices, not iterators: callbacks may add looks.
    for (size_t i = 0; i < looks_.size(); ++i) {
        if (looks_[i].id == 0) continue;
        if (GetBool(looks_[i].boolName)) {
            Look& l = looks_[i];
            // The first frame always reports 0: with a dt of 0.02 the callback sees 0, 0.02, 0.04.
            l.elapsed = l.running ? l.elapsed + dt : 0.f;
            l.running = true;
            // The callback and its argument are copied out because a look added during the call
            // may reallocate the vector and leave `l` dangling.
            auto frame = l.onFrame;
            float elapsed = l.elapsed;
            if (frame) frame(elapsed);
        } else if (looks_[i].running) {
            StopLook(looks_[i]);
        }
    }
    std::erase_if(looks_, [](const Look& l) { return l.id == 0; });
}

// Looks stay registered. If their bool is still true at the next Update, they start again from
// elapsed 0.
void Animator::OnDisable() {
    for (size_t i = 0; i < looks_.size(); ++i)
        if (looks_[i].running && looks_[i].id != 0) StopLook(looks_[i]);
}

}  // namespace engine
