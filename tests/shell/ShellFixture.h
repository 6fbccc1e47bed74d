#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/core/SceneManager.h"
#include "shell/EscapeEvent.h"
#include "shell/back.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/UiKit.h"
#include "shell/scenes/ShellScenes.h"
#include "support/TestWorld.h"

namespace shell_test {

// What an activity scene brings that the shell relies on: a back button and a back key home. The
// shell's tests open the menu's activities as these, so they need no other area.
inline void BuildActivityStandIn(engine::World& w) {
    auto& escape = w.CreateObject("EscapeEvent").AddComponent<EscapeEvent>();
    escape.sceneName = "menu";
    escape.playMusic = true;
    engine::GameObject& canvas = shell_scenes::MakeCanvas(w, "Canvas");
    shell_scenes::PictureButton backButton = shell_scenes::MakePictureButton(
        w, "BackButton", &canvas.transform(), shell_scenes::art::kRoundOrange, shell_scenes::art::kBack);
    shell_scenes::Place(*backButton.root, {0, 1}, {24, -20}, {128, 128});
    shell_scenes::Bind(*backButton.button, backButton.root->AddComponent<back>(), &back::LoadMenuScene);
}

// Every scene the menu and its puzzle buttons open, as stand-ins where the real one is not registered.
inline void RegisterActivityStandIns() {
    for (const char* scene : {"SelectAlbum", "SelectAlbumB", "FreeDraw/FreeDraw", "PianoAsset/Scenes/PianoScene",
                              "Letterpath/Scenes/Main", "ThemeSelectClassic", "ThemeSelect", "PaintPad/DrawPad",
                              "PaintPad/DrawPadRT"})
        if (!engine::SceneManager::IsRegistered(scene)) engine::SceneManager::Register(scene, BuildActivityStandIn);
}

// Silent audio at a low rate: long enough to keep playing through any test.
inline std::shared_ptr<engine::AudioClip> TestClip(const std::string& name, double seconds = 20) {
    constexpr int kRate = 1000;
    return engine::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * kRate)), 1,
                                          kRate);
}

// A test world with the services the shell uses: recording host, fresh memory settings store,
// silent audio, the UI event system, the shell's scenes and its sounds.
class ShellTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        host_ = std::make_shared<engine::RecordingHost>();
        engine::HostBridge::SetInstance(host_);
        engine::SettingsStore::SetInstance(nullptr);
        engine::AudioSystem::SetBackend(nullptr);
        InstallServices();
        namespace art = shell_scenes::art;
        for (const char* path : {art::kMusic, art::kSfxPoppingBubble, art::kSfxRocket, art::kSfxWin,
                                 art::kSfxExplode, art::kSfxSelect, art::kSfxBubble})
            engine::Resources::Add<engine::AudioClip>(path, TestClip(path));
        RegisterShellScenes();
        RegisterActivityStandIns();
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::HostBridge::SetInstance(nullptr);
        engine::SettingsStore::SetInstance(nullptr);
        engine::Application::SetVersion("1.0");
    }

    // The app is started again: a new world and fresh class-level state; the settings store and the
    // host stay, as they would on a device.
    void NewProcess() {
        world_.reset();
        engine::Statics::ResetAll();
        engine::HostBridge::SetInstance(host_);
        world_ = std::make_unique<engine::World>(options());
        InstallServices();
    }

    engine::RecordingHost& host() { return *host_; }
    engine::SettingsStore& store() { return engine::SettingsStore::Instance(); }
    const std::string& activeScene() { return world().activeScene().path(); }

    // Loads a registered scene now and runs its first frame (Awake and Start).
    void Enter(const std::string& scene) {
        world().scenes().LoadNow(scene);
        Step();
    }
    void StepSeconds(double s) { world().StepSeconds(s); }

    // Taps the middle of an active UI object, as a finger would, on whatever camera its canvas uses.
    void Tap(const std::string& objectName) {
        engine::GameObject* go = world().Find(objectName);
        ASSERT_NE(go, nullptr) << objectName;
        engine::Vec3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        const engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
        const engine::Camera* cam = canvas && canvas->rootCanvas() ? canvas->rootCanvas()->eventCamera() : nullptr;
        const engine::Vec2 at = engine::RectTransformUtility::WorldToScreenPoint(cam, (c[0] + c[2]) * 0.5f);
        input().TouchDown(0, at);
        Step();
        input().TouchUp(0, at);
        Step();
    }

    std::vector<std::string> HostMethods() const {
        std::vector<std::string> out;
        for (const auto& call : host_->calls()) out.push_back(call.method);
        return out;
    }

    // Lines at warning or error level.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const auto& e : engine::Log::Captured())
            if (e.level != engine::LogLevel::Info) out.push_back(e.text);
        return out;
    }

    std::shared_ptr<engine::RecordingHost> host_;

private:
    void InstallServices() {
        engine::AudioSystem::Install(world());
        engine::EventSystem::Install(world());
    }
};

}  // namespace shell_test
