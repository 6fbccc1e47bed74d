/*
 * Looks at the back key every frame and answers a new press in one way: onEscape if set, otherwise
 * quitting if asked for, otherwise loading sceneName.
 */
#include "shell/EscapeEvent.h"

#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "shell/back.h"

void EscapeEvent::Update() {
    if (backKey_.Pressed()) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
    if (onEscape) {
        onEscape();
        return;
    }
    if (leaveTheApplication) {
        engine::Application::Quit();
        return;
    }
    // LoadSceneAsync does nothing without a scene name, so the music is not started for a move
    // that will not happen.
    if (playMusic && !sceneName.empty()) back::PlayMusic();
    StartCoroutine(LoadSceneAsync());
}

engine::Task EscapeEvent::LoadSceneAsync() {
    if (sceneName.empty()) co_return;
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    co_await engine::WaitFor(load);
}
