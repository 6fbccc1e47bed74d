#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "shell/BackKey.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The main menu: opens every activity, shows channel and version, keeps the banner alive and hands
// the back key to the host.
class menu : public engine::Component {
public:
    // The channel has been asked of the host in this process.
    static bool isStarted;

    engine::Ref<engine::Transform> canvas;  // carries the canvas scaler
    // Whether the back key was down at the previous frame; a key still held from the activity the
    // child came back from does not count.
    BackKey lastBackKey;
    engine::Ref<engine::Text> VersionChannel;
    engine::Ref<engine::GameObject> opinionPanel;

    // Button handlers.
    void Gopaint();
    void GopaintB();
    void Goeasypaint();
    void Gopiano();
    void Goabc();
    void BtnOpinion();
    void HideOpinionPanel();
    void GoPrivacy();

    void ShowBanner();
    std::string GetChannel();
    // Starts the advertising configuration task for `channel`.
    void SetShowAD(const std::string& channel);
    // The advertising configuration task, run on this menu; it ends with the menu.
    engine::Task GetADInfo(std::string channel);

    void Start() override;
    void Update() override;

private:
    void StartBannerTimer();
    // Advertising set-up with the flags as they are, when no configuration could be read.
    void ApplyWithoutConfiguration();
};
