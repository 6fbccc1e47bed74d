#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Task.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

// The puzzle game page: shows a loading cover, builds the current level under `Canvas` (a
// color-block figure with its black silhouettes, or a classic picture cut by its mask with the gray
// guide board), hands it to the engine, sparkles at each snap and opens the victory scene at the end.
class GamePage : public engine::Component {
public:
    static engine::Ref<GamePage> instance;

    engine::Ref<engine::Image> image;  // the loading cover
    engine::Vec3 position{};           // world position of the last snap
    float xPos = 0, yPos = 0;
    double startDateTime = 0;          // clock seconds at the page's start
    engine::Ref<engine::Transform> Canvas;
    engine::Ref<engine::Text> Headline;
    engine::Template PuzzleBackCommon;
    engine::Ref<engine::GameObject> particalEffect;
    bool isPartFish = false;
    engine::Ref<engine::GameObject> BlackPuzzle;
    std::vector<engine::Ref<engine::SpriteRenderer>> blackParts;
    int nParts = 0;
    std::array<engine::Color, 16> ValidColorList{};
    bool isFinish = false;

    GamePage();

    void Start() override;
    void Update() override;

    void LoadColorBlocks();
    void LoadClassicMode();
    void ShowBanner();
    void Retry();
    void GoBack();

    // Width over height above this counts as a wide screen.
    static constexpr float kWide = 1.89f;

private:
    engine::Task LoadingTask();
    engine::Task LayoutTask();
    engine::Task HideSparkle();
    engine::Task Finish(float delay, bool soundFirst);
    engine::Task Leave();
    engine::TaskHandle sparkleHide_;
    bool leaving_ = false;
};
