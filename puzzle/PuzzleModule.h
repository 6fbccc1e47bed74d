#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class TweenHandle;
class SpriteRenderer;
}  // namespace engine

// The drag-and-snap engine on the root of a built puzzle: lays the unplaced parts out in the tray,
// lets one finger (or the mouse) pick a part, drag it and drop it; a drop near the part's solved
// place snaps it there, any other drop sends it back. Color-block parts come in batches of 2, 2 and
// 3 with their silhouettes; classic pieces all at once, shuffled.
class PuzzleModule : public engine::Component {
public:
    static engine::Ref<PuzzleModule> Instance;
    // Names of the parts placed so far, in placement order.
    static std::vector<std::string> partList;

    std::vector<engine::Vec3> PartsInitPostions;
    std::vector<engine::Vec3> PartsInitRotations;
    std::vector<engine::Vec3> PartsInitScales;
    std::vector<engine::Vec3> PartsPositions;
    std::vector<engine::Vec3> PartsScales;
    std::vector<engine::Vec3> PartsRotations;
    std::vector<engine::Ref<engine::SpriteRenderer>> Parts;
    int blocks = 0;
    std::array<int, 3> blocksArray{2, 2, 3};
    int currentBlocks = 2;
    int nParts = 0;
    float tolerance = 150;
    std::vector<int> randomOrder;
    int lastTouchCount = 0;
    bool isDraging = false;
    engine::Ref<engine::GameObject> DragingPart;
    int DragingPartIndex = 0;
    int index = 0;
    int colorIndex = 0;

    void Start() override;
    void Update() override;

    void InitPartsColorBlock();
    void InitPartsClassicBlock();
    void CheckFinish();
    // Offers the unplaced parts afresh: the current color-block batch, or the classic tray.
    void Retry();
    void GoBack();

    // World rectangles of the tray's slots as last laid out, each as large as the part it holds there.
    std::vector<engine::Rect> TraySlots() const;
    // Tray sizes by piece count: classic scale and gap; color-block width rule.
    static void ClassicTrayScale(int pieces, float& scale, float& gap);
    static float ColorBlockTrayScale(float spriteWidth, float spriteHeight, float zAngle);
    // Sorts `order` by `keys`, largest first, with the bubble sort of full passes; equal keys keep order.
    static void SortByKeys(std::vector<int>& keys, std::vector<int>& order);

private:
    void Pick(engine::Vec2 pointer);
    void Drag(engine::Vec2 pointer);
    void Drop(engine::Vec2 pointer);
    void LayOutAgain();
    bool Placed(int part) const;
    engine::GameObject* PartObject(int part) const;
    bool IsColorBlock() const;
    void MoveToSlot(int part, engine::Vec3 slot);
    // The tray glide of each part, stopped when a finger takes the part.
    std::vector<std::shared_ptr<engine::TweenHandle>> moves_;
};
