/*
 * Runs the coloring screen on top of the album store: the selected album and its lastSelectedShape
 * decide which picture is visible, and no second copy of that index is kept here. Start prepares
 * the cursor, shows the current picture, registers the brush colors with FloodFill and sets up the
 * banner. After that Update moves the cursor and turns arrow keys into NextShape or PreviousShape,
 * which hide the old picture, change the index and call LoadCurrentShape. The file-local helpers
 * return null or zero when the store, album or picture is absent, so the methods can stop early.
 */
#include "coloring/GameManager.h"

#include <string>

#include "coloring/Brush.h"
#include "coloring/CameraDrag.h"
#include "coloring/FloodFill.h"
#include "coloring/ShapesCanvas.h"
#include "coloring/ShapesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/HostActivity.h"
#include "shell/PromotionObjects.h"

namespace Tintery {

engine::Ref<GameManager> GameManager::instance;

ENGINE_STATIC_RESET(Tintery_GameManager) {
    GameManager::instance.reset();
}

namespace {

// Divides the cursor's scale while the button is held: a scale of 1 becomes about 0.83.
constexpr float kClickShrink = 1.2f;
constexpr float kArrowTilt = -50;  // degrees
constexpr float kBrushTilt = 52;

// Looked up anew on each call, so no album pointer is kept between frames.
ShapesManager::Album* OpenAlbum() {
    ShapesManager* store = ShapesManager::instance.get();
    return store ? store->SelectedAlbum() : nullptr;
}

// No album counts as zero pictures, so callers need one test for both a missing and an empty
// album.
int ShapeCount(const ShapesManager::Album* album) {
    return album ? static_cast<int>(album->shapes.size()) : 0;
}

// The result points into the album's own list, so it must not be kept across a change to that
// list.
ShapesManager::Shape* ShapeAt(ShapesManager::Album* album, int index) {
    if (!album || index < 0 || index >= ShapeCount(album)) return nullptr;
    return &album->shapes[static_cast<size_t>(index)];
}

ShapesManager::Shape* CurrentShape() {
    ShapesManager::Album* album = OpenAlbum();
    return album ? ShapeAt(album, album->lastSelectedShape) : nullptr;
}

// The shadow gets the same sprite so that its outline matches the cursor. A null sprite is passed
// on to both, and a missing renderer or shadow is skipped.
void SetCursorSprite(engine::GameObject& cursor, const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = cursor.GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
    if (engine::Transform* shadow = cursor.transform().Find("Shadow"))
        if (auto* r = shadow->gameObject().GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}

}  // namespace

// The first controller keeps the slot. A second one is neither registered nor destroyed.
void GameManager::Awake() {
    if (!instance) instance = this;
}

void GameManager::Start() {
    interactable = true;
    // The size set in the scene is read before any click can change it, and the pressed size is
    // derived from it.
    if (engine::GameObject* c = cursor.get()) {
        cursorDefaultSize = c->transform().localScale();
        cursorClickSize = cursorDefaultSize / kClickShrink;
    }

    // Both sides are cast because whole-number division would lose the fraction: 2400 by 1080
    // gives 2.22 and moves the button, while 1920 by 1080 gives 1.78 and does not.
    const float aspect =
        static_cast<float>(world().screenWidth()) / static_cast<float>(world().screenHeight());
    if (aspect > kWideAspect)
        if (engine::GameObject* previous = world().Find("PreviousButton"))
            if (engine::RectTransform* rt = previous->rectTransform()) rt->setAnchoredPosition({100, 0});

    if (Brush* brush = currentBrush.get()) brush->EnableSelection();
    LoadCurrentShape();
    if (ShapesCanvas* canvas = ShapesCanvas::instance.get())
        canvas->SetRenderCameraReference(middleCamera.get());

    // A region painted with a brush color may be painted over with another.
    if (FloodFill* fill = FloodFill::instance.get())
        for (Brush* brush : world().FindObjectsOfType<Brush>(true))
            fill->allowedColors.push_back(brush->value.to32());

    // The cursor is only deactivated, so the reference stays set and the cursor methods need no
    // case for mobile.
    if (engine::Input::isMobile())
        if (engine::GameObject* c = cursor.get()) c->SetActive(false);

    cameraDrag = world().FindObjectOfType<CameraDrag>();
    if (!cameraDrag) engine::Log::Info("222222222222222222");

    // The banner is requested at once because the repeating call waits a full period before its
    // first run.
    if (Config::sharedConfig->isDrawShow) {
        AdsInit::InitBanner();
        InvokeRepeating(
            "ShowBanner", [this] { ShowBanner(); }, kBannerPeriod, kBannerPeriod);
    } else {
        AdsInit::CloseBanner();
    }
    if (Config::sharedConfig->isSupportPush) {
        PromotionObjects::ShowItem(false);
        PromotionObjects::ShowList(false);
    }
}

// The cursor follows the pointer even while a dialog has cleared interactable; only clicks and
// keys are held back.
void GameManager::Update() {
    DrawCursor(engine::Input::mousePosition());
    if (interactable && currentBrush) HandleInput();
}

void GameManager::OnDestroy() {
    // Picture objects outlive the scene with their container; none may show in the next one.
    ShapesManager::Album* album = OpenAlbum();
    // With no album open the count is 0 and the loop does not run.
    for (int i = 0; i < ShapeCount(album); ++i) HideShape(i);
}

void GameManager::HideShape(int index) {
    ShapesManager::Shape* shape = ShapeAt(OpenAlbum(), index);
    if (!shape) return;
    if (engine::Image* image = shape->history.imageReference.get()) image->gameObject().SetActive(false);
}

void GameManager::LoadCurrentShape() {
    ShapesManager::Album* album = OpenAlbum();
    if (ShapeCount(album) == 0) engine::Log::Warning("No Shapes Found in the selected album");
    // An empty album or an index out of range ends here, with the label and buttons unchanged. A
    // picture found also proves that the store exists, so the store is used below without a null
    // test.
    ShapesManager::Shape* shape = CurrentShape();
    if (!shape) return;
    SetShapeOrder();
    // The picture shown is taken as it is: one still loading is finished now, replay and all.
    if (ShapesCanvas* canvas = ShapesCanvas::instance.get())
        canvas->loader().Finish(ShapesManager::instance->selectedAlbum, album->lastSelectedShape);
    engine::Image* image = shape->history.imageReference.get();
    if (!image) {
        engine::Log::Info("image is null");
        return;
    }
    image->gameObject().SetActive(true);
    ShapesManager::instance->CheckUnDoRedoButtonsStatus(shape->history);
}

void GameManager::SetShapeOrder() {
    engine::Text* label = shapeOrder.get();
    ShapesManager::Album* album = OpenAlbum();
    if (!label || !album) return;
    // The index counts from 0 and the label from 1, so index 2 of 12 pictures shows as 3/12.
    label->text = std::to_string(album->lastSelectedShape + 1) + "/" + std::to_string(ShapeCount(album));
}

void GameManager::NextShape() {
    ShapesManager::Album* album = OpenAlbum();
    const int n = ShapeCount(album);
    if (n == 0) return;
    // Hiding comes before the index changes, since afterwards the old picture could no longer be
    // found through it.
    HideShape(album->lastSelectedShape);
    const int next = album->lastSelectedShape + 1;
    // Wraps at the end: with 12 pictures, index 11 leads to 0. An index that was out of range also
    // lands on 0.
    album->lastSelectedShape = next >= 0 && next < n ? next : 0;
    LoadCurrentShape();
}

void GameManager::PreviousShape() {
    ShapesManager::Album* album = OpenAlbum();
    const int n = ShapeCount(album);
    if (n == 0) return;
    HideShape(album->lastSelectedShape);
    const int previous = album->lastSelectedShape - 1;
    // An index past the end (a damaged record) goes to the last picture rather than stepping down
    // through pictures that do not exist.
    album->lastSelectedShape = previous >= 0 && previous < n ? previous : n - 1;
    LoadCurrentShape();
}

void GameManager::CleanCurrentShape() {
    ShapesManager::Shape* shape = CurrentShape();
    if (!shape) return;
    ShapesManager::Shape::History& history = shape->history;
    // With the pointer at the newest element this reverts every applied fill, newest first; the
    // undos left over once nothing is applied do nothing.
    const size_t count = history.elements.size();
    // With 5 elements and the pointer at 2, three calls revert fills and two do nothing. Reset
    // must wait until after the loop, because each undo needs the recorded elements.
    for (size_t i = 0; i < count; ++i) history.Undo(false);
    history.Reset();
    ShapesManager::instance->CheckUnDoRedoButtonsStatus(history);
    ShapesManager::instance->SaveSelectedShapeSoon();
}

void GameManager::ChangeCursorToArrow() {
    if (engine::GameObject* c = cursor.get()) {
        SetCursorSprite(*c, arrowSprite);
        engine::Vec3 euler = c->transform().eulerAngles();
        // Only the tilt is replaced; the other two angles keep their values, unlike in
        // ChangeCursorToCurrentBrush, which sets all three.
        euler.z = kArrowTilt;
        c->transform().setLocalEulerAngles(euler);
    }
    // Leaving the picture area also ends a drag in progress, even when there is no cursor object.
    if (CameraDrag* drag = cameraDrag.get())
        drag->TouchRelease();
    else
        engine::Log::Info("333333333333333333");
}

void GameManager::ChangeCursorToCurrentBrush() {
    Brush* brush = currentBrush.get();
    engine::GameObject* c = cursor.get();
    if (!brush || !c) return;
    auto* image = brush->gameObject().GetComponent<engine::Image>();
    // A brush without an image clears the cursor's sprite instead of leaving the arrow in place.
    SetCursorSprite(*c, image ? image->sprite : nullptr);
    c->transform().setLocalEulerAngles({0, 0, kBrushTilt});
}

void GameManager::SetCursorClickSize() {
    // Sets a stored size rather than shrinking the present one, so repeated calls do not make the
    // cursor ever smaller.
    if (engine::GameObject* c = cursor.get()) c->transform().setLocalScale(cursorClickSize);
}

void GameManager::SetCursorDefaultSize() {
    if (engine::GameObject* c = cursor.get()) c->transform().setLocalScale(cursorDefaultSize);
}

void GameManager::DrawCursor(engine::Vec3 clickPosition) {
    engine::GameObject* c = cursor.get();
    engine::Camera* cam = engine::Camera::main();
    if (!c || !cam) return;
    engine::Vec3 p = cam->ScreenToWorldPoint(clickPosition);
    // The converted point takes its depth from the camera, so it is put back on the plane z = 0.
    p.z = 0;
    c->transform().setPosition(p);
}

void GameManager::HandleInput() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetMouseButtonDown(0))
        SetCursorClickSize();
    else if (Input::GetMouseButtonUp(0))
        SetCursorDefaultSize();
    // If both arrow keys go down in one frame, only the right one counts.
    if (Input::GetKeyDown(KeyCode::RightArrow))
        NextShape();
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        PreviousShape();
}

void GameManager::ShowBanner() {
    AdsInit::InitBanner();
}

void GameManager::GoRate() {
    HostActivity::GoRate();
    // Set right after the request without looking at any result, so it records that the player was
    // sent to rate, not that a rating was given.
    Config::setRated(true);
}

}  // namespace Tintery
