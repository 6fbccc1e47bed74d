#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine::testing_core {

using EventLog = std::vector<std::string>;

// Writes "<label>.<Hook>" for every lifecycle hook into a shared log, and runs an optional action
// from the hooks a test needs to act in.
class Probe : public Component {
public:
    Probe(EventLog& log, std::string label) : log_(&log), label_(std::move(label)) {}

    std::function<void(Probe&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;
    int updates = 0;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", nullptr); }
    void Start() override { Hook("Start", onStart); }
    void Update() override {
        ++updates;
        Hook("Update", onUpdate);
    }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", nullptr); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Hook(paused ? "Pause(true)" : "Pause(false)", nullptr); }

    void Note(const std::string& what) { log_->push_back(label_ + "." + what); }

private:
    void Hook(const char* name, const std::function<void(Probe&)>& action) {
        Note(name);
        // A copy, so an action may clear or replace itself.
        if (auto run = action) run(*this);
    }
    EventLog* log_;
    std::string label_;
};

// A test world with a shared event log that outlives the world, so OnDestroy at tear-down can still write.
class CoreTest : public testing_support::TestWorld {
protected:
    Probe& AddProbe(GameObject& go, const std::string& label) { return go.AddComponent<Probe>(log, label); }
    Probe& MakeProbe(const std::string& label, Transform* parent = nullptr) {
        return AddProbe(world().CreateObject(label, parent), label);
    }
    // The entries of the log that start with `label.`, with the label stripped.
    std::vector<std::string> EventsOf(const std::string& label) const {
        std::vector<std::string> out;
        const std::string prefix = label + ".";
        for (const auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
    int CountOf(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    EventLog log;
};

}  // namespace engine::testing_core
