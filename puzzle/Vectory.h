#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Task.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

// The victory scene: the finished picture, seven waves of balloons, bubbles or rockets (one kind a
// visit) for the child to pop, and after 10 s the next-level button gliding to the middle.
class Vectory : public engine::Component {
public:
    static engine::Ref<Vectory> instance;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> nextLevel;
    float timeSpace = 0;
    engine::Template ballonPrefb, blueBallonPrefb, purpleBallonPrefb;
    engine::Template redBubblePrefb, blueBubblePrefb, purpleBubblePrefb;
    engine::Template redRocketPrefb, blueRocketPrefb, purpleRocketPrefb;
    engine::Ref<engine::Transform> Canvas;
    engine::Ref<engine::GameObject> bubbleEffect, blueBubbleEffect, purpleBubbleEffect;
    engine::Ref<engine::GameObject> rocketEffect, blueRocketEffect, purpleRocketEffect;

    void Start() override;
    void Update() override;

    void GoNextLevel();
    // Back to the level picker, with the music the picker paused playing again.
    void GoBack();
    engine::Task BallonMove(int num);
    engine::Task BubblenMove(int num);
    engine::Task RocketMove(int num);

    static constexpr int kWaves = 7;

private:
    struct Flight {
        const engine::Template* prefab;
        const char* name;  // empty: "ballon" + wave
        float dx, seconds;
    };
    engine::Task Wave(int num, std::array<Flight, 3> flights);
    bool leaving_ = false;
    bool gliding_ = false;
};
