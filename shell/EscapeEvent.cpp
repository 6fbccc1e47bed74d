#include "shell/EscapeEvent.h"

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"

void EscapeEvent::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
    if (leaveTheApplication) {
        engine::Application::Quit();
        return;
    }
    StartCoroutine(LoadSceneAsync());
}

engine::Task EscapeEvent::LoadSceneAsync() {
    if (sceneName.empty()) co_return;
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    co_await engine::WaitFor(load);
}
