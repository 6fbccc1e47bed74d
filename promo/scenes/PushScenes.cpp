#include "promo/scenes/PushScenes.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "promo/PushController.h"
#include "promo/PushItem.h"
#include "promo/PushList.h"
#include "promo/scenes/PushCanvasFit.h"
#include "shell/scenes/UiKit.h"

using namespace engine;
using namespace shell_scenes;
using Push::PushController;
using Push::PushItem;
using Push::PushList;

namespace promo_scenes {
namespace {

constexpr const char* kItemFace = "promo/item_face";
constexpr const char* kPanel = "promo/panel";
constexpr const char* kHandleOut = "promo/handle_out";  // the panel is in: press to pull it out
constexpr const char* kHandleIn = "promo/handle_in";

// Above the scenes' own canvases, which are made after this one survives into their scene.
constexpr int kSortingOrder = 50;
constexpr float kItemSize = 120;  // 132 units on screen at the item's scale of 1.1
constexpr float kSlot = 132;
constexpr float kSlotGap = 22;
constexpr int kSlots = 3;
constexpr Vec2 kPanelSize{180, kSlots* kSlot + (kSlots - 1) * kSlotGap + 2 * 24};
constexpr Vec2 kHandleSize{88, 136};

// A round face with the promoted app's icon on it, tappable once the icon is there.
PushItem& MakeAppButton(World& w, const std::string& name, Transform* parent) {
    Image& face = MakeImage(w, name, parent, kItemFace, Color{1, 1, 1, 1});
    face.color = Color::clear();  // until the first icon is there
    GameObject& go = face.gameObject();
    auto& button = go.AddComponent<Button>();
    button.targetGraphic = &face;
    auto& item = go.AddComponent<PushItem>();
    Bind(button, item, &PushItem::onBtnEvent);

    // Clear until the first icon has arrived.
    Image& icon = MakeImage(w, "Icon", &go.transform(), "", Color::clear());
    icon.raycastTarget = false;
    RectTransform& rt = *icon.gameObject().rectTransform();
    rt.anchorMin = {0.17f, 0.17f};
    rt.anchorMax = {0.83f, 0.83f};
    rt.sizeDelta = {0, 0};
    item.icon = &icon;
    item.face = &face;
    return item;
}

}  // namespace

GameObject* BuildPushItem(World& w) {
    PushItem& item = MakeAppButton(w, "PushItem", nullptr);
    item.gameObject().rectTransform()->sizeDelta = {kItemSize, kItemSize};
    return &item.gameObject();
}

GameObject* BuildPushList(World& w) {
    Image& panel = MakeImage(w, "PushList", nullptr, kPanel, Color{1, 0.97f, 0.9f, 1});
    panel.preserveAspect = false;
    GameObject& go = panel.gameObject();
    RectTransform& rt = *go.rectTransform();
    // Pivot on the right edge: the closed panel lies just left of the parent's left edge.
    rt.pivot = {1, 0.5f};
    rt.sizeDelta = kPanelSize;
    auto& list = go.AddComponent<PushList>();

    auto& slots = MakeGrid(w, "Slots", &go.transform(), {0.5f, 0.5f}, {0, 0}, kPanelSize, {kSlot, kSlot},
                           {0, kSlotGap});
    slots.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    slots.constraintCount = 1;
    slots.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < kSlots; ++i) MakeAppButton(w, "Slot" + std::to_string(i + 1), &slots.transform());
    list.itemParent = &slots.transform();

    Image& handle = MakeImage(w, "Handle", &go.transform(), kHandleOut, Color{1, 0.66f, 0.3f, 1});
    Place(handle.gameObject(), {1, 0.5f}, {0, 0}, kHandleSize).pivot = {0, 0.5f};
    auto& button = handle.gameObject().AddComponent<Button>();
    button.targetGraphic = &handle;
    Bind(button, list, &PushList::OnPutEvent);
    list.putImage = &handle;
    list.outSprite = handle.sprite;
    list.inSprite = Resources::Load<Sprite>(kHandleIn);
    return &go;
}

GameObject& MakePushController(World& w) {
    GameObject& root = MakeCanvas(w, "PushController");
    root.GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    root.AddComponent<PushCanvasFit>();
    auto& controller = root.AddComponent<PushController>();
    GameObject& parent = MakeBox(w, "PushParent", &root.transform());
    Stretch(parent);
    controller.itemParent = parent.rectTransform();
    controller.itemPrefab = Template{"Push/PushItem", BuildPushItem};
    controller.listPrefab = Template{"Push/PushList", BuildPushList};
    return root;
}

}  // namespace promo_scenes
