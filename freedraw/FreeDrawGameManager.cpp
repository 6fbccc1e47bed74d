/*
 * Runs the drawing board: each frame it moves the cursor and passes the press to the selected
 * tool's feature, which draws a line or places a stamp. Start builds the tools' content buttons
 * first, because the icons and the current selection are read from them. Lines and stamps go
 * through RecordDrawn, which takes the next sorting order from the current contents and adds an
 * undo step; DiscardCurrentLine takes both back. The features run only while interactable is set,
 * and Update clears it on release. CleanCurrentShapeScreen removes the drawings and restarts the
 * counters.
 */
#include "freedraw/FreeDrawGameManager.h"

#include <cstdio>
#include <string>

#include "freedraw/CommonUtil.h"
#include "freedraw/DrawHistory.h"
#include "freedraw/DrawingContents.h"
#include "freedraw/FreeDrawArea.h"
#include "freedraw/FreeDrawTool.h"
#include "freedraw/FreeDrawToolContent.h"
#include "freedraw/FreeDrawUIEvents.h"
#include "freedraw/Line.h"
#include "freedraw/ShapesCanvas.h"
#include "freedraw/ThicknessSize.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/PromotionObjects.h"

namespace Doodlery::Logic {

bool FreeDrawGameManager::interactable = false;
bool FreeDrawGameManager::pointerInDrawArea = false;
bool FreeDrawGameManager::clickDownOnDrawArea = false;
engine::Ref<FreeDrawUIEvents> FreeDrawGameManager::uiEvents;
int32_t FreeDrawGameManager::LastAlbum = -1;

ENGINE_STATIC_RESET(Doodlery_FreeDrawGameManager) {
    FreeDrawGameManager::interactable = false;
    FreeDrawGameManager::pointerInDrawArea = false;
    FreeDrawGameManager::clickDownOnDrawArea = false;
    FreeDrawGameManager::uiEvents.reset();
    FreeDrawGameManager::LastAlbum = -1;
}

namespace {

using engine::Input;

std::shared_ptr<engine::Sprite> PictureOf(const engine::GameObject& go) {
    const auto* image = go.GetComponent<engine::Image>();
    return image ? image->sprite : nullptr;
}

// Gives null for an index out of range as well as for a slot whose content could not be built, so
// callers need a single check.
FreeDrawToolContent* ContentAt(const FreeDrawTool& tool, int index) {
    if (index < 0 || index >= static_cast<int>(tool.contents.size())) return nullptr;
    engine::Transform* t = tool.contents[static_cast<size_t>(index)].get();
    return t ? t->gameObject().GetComponent<FreeDrawToolContent>() : nullptr;
}

// Vectors are logged as (x, y) with one decimal.
std::string OneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

void SetShadow(engine::GameObject& go, bool on) {
    if (auto* shadow = go.GetComponent<engine::Shadow>()) shadow->setEnabled(on);
}

// Began and ended presses of the primary pointer this frame: touch 0 on touch devices (only while
// `exactlyOne` finger, or any number, is down), the left button elsewhere.
struct Press {
    // The mouse path never touches fingers, so it starts as true.
    bool began = false, ended = false, fingers = true;
};
Press PrimaryPress(bool exactlyOne) {
    Press p;
    if (Input::isMobile()) {
        const int n = Input::touchCount();
        // With two fingers down, a line (exactlyOne) sees no valid press, while a stamp still
        // follows touch 0.
        p.fingers = exactlyOne ? n == 1 : n >= 1;
        if (!p.fingers) return p;
        const engine::Touch t = Input::GetTouch(0);
        p.began = t.phase == engine::TouchPhase::Began;
        p.ended = t.phase == engine::TouchPhase::Ended;
    } else {
        p.began = Input::GetMouseButtonDown(0);
        p.ended = Input::GetMouseButtonUp(0);
    }
    return p;
}

}  // namespace

void FreeDrawGameManager::Awake() {
    uiEvents = world().FindObjectOfType<FreeDrawUIEvents>();
}

void FreeDrawGameManager::Start() {
    tools.clear();
    for (FreeDrawTool* t : world().FindObjectsOfType<FreeDrawTool>()) tools.emplace_back(t);
    if (engine::GameObject* c = cursor.get()) {
        cursorDefaultSize = c->transform().localScale();
        // Both sizes derive from the scale the cursor has at this moment, so the division must
        // come before anything resizes it.
        cursorClickSize = cursorDefaultSize / kClickShrink;
    }
    interactable = false;
    clickDownOnDrawArea = false;
    linesCount = 0;
    ChangeCursorToArrow();
    // This has to precede the icon and loading steps below, which read the contents lists it
    // fills.
    InstantiateToolsContents();
    // The icons follow the shared content index; the built buttons carry the templates' pictures.
    if (FreeDrawTool* tool = currentTool.get()) {
        tool->EnableSelection();
        ShowContentOnToolIcons(tool->selectedContentIndex);
    }
    LoadCurrentToolContents();
    // The list has one entry, so CurrentContents finds something only while ShapeIndex is 0.
    FreeDrawArea::shapesDrawingContents = {CurrentDrawingContents};
    AdsInit::CloseBanner();
    if (Config::sharedConfig && Config::sharedConfig->isSupportPush) {
        PromotionObjects::ShowItem(false);
        PromotionObjects::ShowList(false);
    }
}

void FreeDrawGameManager::Update() {
    // The cursor is placed through the main camera, whereas strokes and stamps are placed through
    // drawCamera, so zooming the drawing does not move the cursor away from the pointer.
    if (engine::GameObject* c = cursor.get())
        c->transform().setPosition(GetCurrentPlatformClickPosition(engine::Camera::main()));
    FreeDrawTool* tool = currentTool.get();
    if (!interactable || !tool) return;
    // Cleared before the switch but after the check above, so the feature still handles this
    // release frame and can finish its stroke. From the next frame on, input is ignored until
    // interactable is set again.
    if (Input::GetMouseButtonUp(0)) interactable = false;
    switch (tool->feature) {
        case ToolFeature::Line:
            LineFeature();
            break;
        case ToolFeature::Stamp:
            StampFeature();
            break;
        case ToolFeature::Fill:
            FillFeature();
            break;
        case ToolFeature::Hand:
            break;
    }
}

void FreeDrawGameManager::OnDestroy() {
    if (engine::Text* label = ShapesCanvas::shapeOrder.get()) label->gameObject().SetActive(false);
    // The contents are hidden here, not destroyed, and the list keeps its entries.
    for (const engine::Ref<DrawingContents>& contents : FreeDrawArea::shapesDrawingContents)
        if (DrawingContents* c = contents.get()) c->gameObject().SetActive(false);
}

engine::Vec3 FreeDrawGameManager::GetCurrentPlatformClickPosition(const engine::Camera* camera) {
    engine::Vec3 screen;
    if (Input::isMobile()) {
        if (Input::touchCount() > 0) {
            const engine::Vec2 p = Input::GetTouch(0).position;
            screen = {p.x, p.y, 0};
        }
    } else {
        screen = Input::mousePosition();
    }
    // Without a camera the screen position itself is returned, in pixels rather than world units.
    if (!camera) return {screen.x, screen.y, 0};
    engine::Vec3 w = camera->ScreenToWorldPoint(screen);
    // Everything is drawn on the plane z = 0, whatever depth the camera's conversion gives.
    w.z = 0;
    return w;
}

// Null for a ShapeIndex outside the list or an entry whose object is gone; callers then draw
// without sorting order and history.
DrawingContents* FreeDrawGameManager::CurrentContents() const {
    const auto& list = FreeDrawArea::shapesDrawingContents;
    if (ShapeIndex < 0 || ShapeIndex >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(ShapeIndex)].get();
}

// ---- line feature ----

void FreeDrawGameManager::LineFeature() {
    const Press press = PrimaryPress(true);
    if (!press.fingers) {
        // A second finger (a pinch) leaves the stroke as drawn.
        currentLine.reset();
    } else if (press.began) {
        LineFeatureOnClickBegan();
    } else if (press.ended) {
        LineFeatureOnClickReleased();
    }
    // This runs in the press frame too, so a new stroke gets its first point at once. After a
    // release or a second finger currentLine is empty and nothing is added.
    if (Line* line = currentLine.get()) line->AddPoint(GetCurrentPlatformClickPosition(drawCamera.get()));
}

void FreeDrawGameManager::LineFeatureOnClickBegan() {
    SetCursorSize(cursorClickSize);
    FreeDrawTool* tool = currentTool.get();
    engine::GameObject* go = engine::Resources::Instantiate(linePrefab, engine::Vec3{});
    if (!go) return;
    go->setName("Line" + std::to_string(linesCount));
    Line* line = go->GetComponent<Line>();
    if (!line) {
        // Without a Line component the object could never be drawn on or recorded, so it is
        // removed before the counter and the history change.
        engine::Destroy(go);
        return;
    }
    currentLine = line;
    // The release judges short strokes by this copy, so switching tools in the middle of a stroke
    // does not change how it ends.
    currentLineRoundedEdges_ = !tool || tool->roundedEdges;
    ++linesCount;

    // Recording at the press, not at the release, gives the stroke its place in the order early; a
    // stroke that turns out too short is taken back by DiscardCurrentLine.
    if (CurrentContents()) line->SetSortingOrder(RecordDrawn(go->transform()));
    engine::LineRenderer* lr = line->lineRenderer.get();
    FreeDrawToolContent* content = currentToolContent.get();
    if (tool && tool->repeatedTexture) {
        // Each stroke gets a material of its own, so setting the texture here leaves earlier
        // strokes as they are. Other tools hand over their shared drawMaterial.
        auto material = std::make_shared<engine::Material>("Sprites/Default");
        if (content && content->sprite) material->setMainTexture(content->sprite->texture());
        line->SetMaterial(material);
        if (lr) lr->numCapVertices = 0;
    } else if (tool) {
        line->SetMaterial(tool->drawMaterial);
    }
    // A tool without rounded edges draws square ends.
    if (tool && !tool->roundedEdges && lr) lr->numCapVertices = 0;
    if (tool) line->createPaintLines = tool->createPaintLines;
    if (content && content->applyColor) line->SetColor(content->gradientColor);
    if (ThicknessSize* thickness = currentThickness.get()) {
        const float w = thickness->value * (tool ? tool->lineThicknessFactor : 1.f);
        line->SetWidth(w, w);
    }
    if (lr && tool) lr->textureMode = tool->lineTextureMode;
}

// Takes a new sorting order and stores it with the object as one undo step, which also destroys
// any steps that could have been redone. Returns 0 when there are no contents; with contents but
// no history the order still advances.
int32_t FreeDrawGameManager::RecordDrawn(engine::Transform& drawn) {
    DrawingContents* contents = CurrentContents();
    if (!contents) return 0;
    const int32_t order = contents->NextSortingOrder();
    if (auto* history = contents->gameObject().GetComponent<DrawHistory>()) {
        DrawHistory::Element e;
        e.type = DrawHistory::Element::EType::Object;
        e.transform = &drawn;
        e.sortingOrder = order;
        history->AddToPool(e);
    }
    return order;
}

// A null manager or an unset tool gives false, so the camera classes can pass a reference that
// found nothing.
bool FreeDrawGameManager::CurrentToolIs(const FreeDrawGameManager* gm, ToolFeature feature) {
    const FreeDrawTool* tool = gm ? gm->currentTool.get() : nullptr;
    return tool && tool->feature == feature;
}

void FreeDrawGameManager::DiscardCurrentLine() {
    Line* line = currentLine.get();
    if (!line) return;
    if (DrawingContents* contents = CurrentContents()) {
        // Reverses RecordDrawn: if the stroke took order 5, the counter goes back to 4 and the
        // next object gets 5 again. It relies on the stroke being the newest recorded object.
        // linesCount is not lowered, so its name is not used again before a clean.
        --contents->currentSortingOrder;
        if (auto* history = contents->gameObject().GetComponent<DrawHistory>()) history->RemoveLastElement();
    }
    engine::Destroy(&line->gameObject());
}

void FreeDrawGameManager::LineFeatureOnClickReleased() {
    if (Line* line = currentLine.get()) {
        const int n = line->GetPointsCount();
        // A click without movement leaves one or two points. A tool with rounded edges turns them
        // into a dot below; with square ends the stroke is dropped along with its history step.
        // Three points or more are kept as drawn.
        if (n == 0 || (n <= 2 && !currentLineRoundedEdges_)) {
            DiscardCurrentLine();
        } else {
            if (n <= 2) {
                if (engine::LineRenderer* lr = line->lineRenderer.get()) {
                    const engine::Vec3 p = line->points.front();
                    // One position spans no segment, so a second one a small offset away gives the
                    // renderer something to draw.
                    lr->setPositionCount(2);
                    lr->SetPosition(0, p);
                    lr->SetPosition(1, p - engine::Vec3{kDotOffset, kDotOffset, 0});
                }
            }
            // The stroke stays as a plain rendered line; its drips keep running.
            engine::Destroy(line);
        }
    }
    SetCursorSize(cursorDefaultSize);
    // Last, because both the discard and the dot above still need the line.
    currentLine.reset();
}

// ---- stamp and fill features ----

void FreeDrawGameManager::StampFeature() {
    const Press press = PrimaryPress(false);
    if (!press.fingers) return;
    if (press.began)
        PlaceStamp();
    else if (press.ended)
        SetCursorSize(cursorDefaultSize);
}

void FreeDrawGameManager::PlaceStamp() {
    SetCursorSize(cursorClickSize);
    FreeDrawToolContent* content = currentToolContent.get();
    std::shared_ptr<engine::Sprite> picture = content ? PictureOf(content->gameObject()) : nullptr;
    // A stamp whose picture is missing would be an invisible step in the history.
    if (!picture) return;
    DrawingContents* contents = CurrentContents();
    engine::GameObject* go =
        engine::Resources::Instantiate(stampPrefab, GetCurrentPlatformClickPosition(drawCamera.get()));
    if (!go) return;
    go->setName("Stamp");
    if (contents) go->transform().SetParent(&contents->transform(), true);
    // Set after parenting, so the random tilt of up to 15 degrees either way is relative to the
    // holder.
    go->transform().setLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(-15, 15))});
    if (engine::RectTransform* rt = go->rectTransform()) {
        engine::Vec3 p = rt->localPosition();
        // Keeps the stamp flat on its holder, whatever depth the new parent gave it.
        p.z = 0;
        rt->setLocalPosition(p);
    }
    const int32_t order = RecordDrawn(go->transform());
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) {
        if (FreeDrawTool* tool = currentTool.get())
            Doodlery::Utility::CommonUtil::PlayOneShotClipAt(tool->audioClip, engine::Vec3{}, 1);
        sr->sprite = picture;
        if (content->applyColor) sr->color = content->FirstColor();
        // RecordDrawn has just left the same number in currentSortingOrder; without contents the
        // order is 0.
        sr->sortingOrder = contents ? contents->currentSortingOrder : order;
    }
}

void FreeDrawGameManager::FillFeature() {
    const Press press = PrimaryPress(false);
    if (!press.fingers) return;
    if (press.began)
        SetCursorSize(cursorClickSize);
    else if (press.ended)
        SetCursorSize(cursorDefaultSize);
}

// ---- contents, thickness and cursor ----

void FreeDrawGameManager::InstantiateToolsContents() {
    engine::Transform* parent = toolContentsParent.get();
    if (!parent) {
        engine::Log::Info("toolContentsParent is undefined");
        return;
    }
    // DestroyImmediate removes a child at once and shifts those behind it, so the loop runs from
    // the end.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(&parent->GetChild(i)->gameObject());
    FreeDrawTool* current = currentTool.get();
    for (const engine::Ref<FreeDrawTool>& ref : tools) {
        FreeDrawTool* tool = ref.get();
        if (!tool) continue;
        // One slot for each template, left empty when a content cannot be built. Slot numbers
        // therefore match template numbers, which selectedContentIndex depends on.
        tool->contents.assign(tool->contentTemplates.size(), {});
        for (size_t i = 0; i < tool->contentTemplates.size(); ++i) {
            const engine::Template& t = tool->contentTemplates[i];
            if (!t) continue;
            engine::GameObject* go = engine::Resources::Instantiate(t, engine::Vec3{});
            if (!go) continue;
            auto* content = go->GetComponent<FreeDrawToolContent>();
            if (!content) {
                engine::DestroyImmediate(go);
                continue;
            }
            go->setName(t.name());
            go->transform().SetParent(parent, false);
            go->transform().setLocalScale({1, 1, 1});
            go->transform().setLocalEulerAngles({0, 0, tool->contentRotation});
            if (auto* button = go->GetComponent<engine::Button>()) {
                // The listener outlives this loop, so it holds a reference that can be checked
                // instead of a raw pointer, and it reads uiEvents only when clicked.
                engine::Ref<FreeDrawToolContent> target = content;
                button->onClick.AddListener([target] {
                    if (FreeDrawUIEvents* events = uiEvents.get())
                        events->ToolContentClickEvent(target.get());
                });
            }
            // Hidden by default; only the current tool's contents are shown again, and with no
            // current tool all of them stay hidden.
            go->SetActive(false);
            if (current) {
                SetShadow(*go, current->enableContentsShadow);
                go->SetActive(tool == current);
            }
            tool->contents[i] = &go->transform();
        }
    }
}

// Shows the current tool's contents and makes its selected one current. It expects
// InstantiateToolsContents to have run. If selectedContentIndex matches no built content, the
// previous content and cursor picture remain.
void FreeDrawGameManager::LoadCurrentToolContents() {
    FreeDrawTool* tool = currentTool.get();
    if (!tool) {
        engine::Log::Info("Current tool is undefined");
        return;
    }
    engine::Transform* parent = toolContentsParent.get();
    if (!parent) return;
    const engine::Vec2 cell = tool->sliderContentsCellSize;
    engine::Log::Info("name= " + tool->name());
    engine::Log::Info("size=(" + OneDecimal(cell.x) + ", " + OneDecimal(cell.y) + ")");
    if (auto* grid = parent->gameObject().GetComponent<engine::GridLayoutGroup>()) {
        grid->cellSize = cell;
        grid->spacing = tool->sliderContentsSpacing;
    }
    for (int i = 0; i < static_cast<int>(tool->contents.size()); ++i) {
        FreeDrawToolContent* content = ContentAt(*tool, i);
        if (!content) continue;
        content->gameObject().SetActive(true);
        SetShadow(content->gameObject(), tool->enableContentsShadow);
        if (i == tool->selectedContentIndex) {
            content->EnableSelection();
            // A tool used as its own cursor must not have its cursor picture replaced by the
            // content's picture.
            if (!tool->useAsCursor) currentCursorSprite = PictureOf(content->gameObject());
            currentToolContent = content;
        }
    }
    ChangeThicknessSizeColor();
}

void FreeDrawGameManager::HideToolContents(FreeDrawTool* tool) {
    if (!tool) return;
    for (const auto& entry : tool->contents)
        if (engine::Transform* t = entry.get()) t->gameObject().SetActive(false);
}

void FreeDrawGameManager::ShowToolContents(FreeDrawTool* tool) {
    if (!tool) return;
    for (const auto& entry : tool->contents)
        if (engine::Transform* t = entry.get()) t->gameObject().SetActive(true);
}

// Applies one index to all tools, not just the current one. A tool with five contents keeps its
// icon for index 7, as does a tool that serves as its own cursor.
void FreeDrawGameManager::ShowContentOnToolIcons(int index) {
    for (const engine::Ref<FreeDrawTool>& ref : tools) {
        FreeDrawTool* tool = ref.get();
        if (!tool || tool->useAsCursor || index < 0 || index >= static_cast<int>(tool->contents.size()))
            continue;
        engine::Transform* entry = tool->contents[static_cast<size_t>(index)].get();
        if (!entry) continue;
        if (auto* icon = tool->gameObject().GetComponent<engine::Image>())
            icon->sprite = PictureOf(entry->gameObject());
    }
}

void FreeDrawGameManager::SelectToolContent(FreeDrawToolContent* content) {
    if (!content) return;
    // Deselecting comes first and selecting last, so choosing the content that is already current
    // leaves it selected.
    if (FreeDrawToolContent* previous = currentToolContent.get()) previous->DisableSelection();
    currentToolContent = content;
    FreeDrawTool* tool = currentTool.get();
    if (!tool || !tool->useAsCursor) currentCursorSprite = PictureOf(content->gameObject());
    if (tool) {
        for (int i = 0; i < static_cast<int>(tool->contents.size()); ++i) {
            engine::Transform* entry = tool->contents[static_cast<size_t>(i)].get();
            // Contents are matched by the name copied from their template, and the first match
            // wins, so names must differ within a tool. A content of another tool matches nothing
            // and leaves the index unchanged.
            if (entry && entry->gameObject().name() == content->gameObject().name()) {
                tool->selectedContentIndex = i;
                ShowContentOnToolIcons(i);
                break;
            }
        }
    }
    if (engine::Text* label = ShapesCanvas::shapeOrder.get()) label->color = content->FirstColor();
    ChangeThicknessSizeColor();
    content->EnableSelection();
}

// Tints the thickness samples with the current content's first colour. It has to follow any change
// of currentToolContent, otherwise the samples show the old colour.
void FreeDrawGameManager::ChangeThicknessSizeColor() {
    FreeDrawToolContent* content = currentToolContent.get();
    if (!content) {
        engine::Log::Info("currentToolContent is undefined");
        return;
    }
    if (thicknessSizeImages.empty()) return;
    const engine::Color c = content->FirstColor();
    ThicknessSize* selected = currentThickness.get();
    for (const engine::Ref<engine::Image>& ref : thicknessSizeImages) {
        engine::Image* image = ref.get();
        if (!image) continue;
        // Alpha is forced to 1, so a translucent drawing colour still gives fully visible samples.
        image->color = {c.r, c.g, c.b, 1};
        // Repeated after the colour is overwritten, so that the selected size has the last word on
        // its own image.
        if (selected && &image->gameObject() == &selected->gameObject()) selected->EnableSelection();
    }
}

void FreeDrawGameManager::SetCursorSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    engine::GameObject* c = cursor.get();
    if (!c) return;
    if (auto* r = c->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
    // The shadow is a child with its own renderer and has to receive the same picture, or its
    // outline would not fit the cursor.
    if (engine::Transform* shadow = c->transform().Find("Shadow"))
        if (auto* r = shadow->gameObject().GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}

void FreeDrawGameManager::SetCursorSize(engine::Vec3 size) {
    if (engine::GameObject* c = cursor.get()) c->transform().setLocalScale(size);
}

void FreeDrawGameManager::ChangeCursorToArrow() {
    engine::GameObject* c = cursor.get();
    if (!c) return;
    SetCursorSprite(arrowSprite);
    engine::Vec3 euler = c->transform().eulerAngles();
    // Only z is replaced, which removes the rotation ChangeCursorToCurrentSprite gave the cursor
    // for a tool.
    euler.z = kArrowRotation;
    c->transform().setLocalEulerAngles(euler);
}

void FreeDrawGameManager::ChangeCursorToCurrentSprite() {
    FreeDrawTool* tool = currentTool.get();
    engine::GameObject* c = cursor.get();
    if (!tool || !c) return;
    SetCursorSprite(currentCursorSprite);
    c->transform().setLocalEulerAngles({0, 0, tool->cursorRotation});
}

// ---- clearing ----

void FreeDrawGameManager::CleanCurrentShapeScreen() {
    DrawingContents* contents = CurrentContents();
    if (!contents) return;
    // Everything the history knows, hidden by an undo or not: undone strokes live at the scene root
    // and would otherwise stay there, invisible, for the rest of the visit.
    std::vector<engine::Ref<engine::GameObject>> drawn;
    auto* history = contents->gameObject().GetComponent<DrawHistory>();
    // References are collected before CleanPool, which forgets the elements without destroying
    // their objects.
    if (history) {
        for (const DrawHistory::Element& e : history->pool)
            if (engine::Transform* t = e.transform.get()) drawn.emplace_back(&t->gameObject());
        history->CleanPool();
    }
    engine::Transform& holder = contents->transform();
    // Stamps are children of the holder, so this removes them even when there is no history.
    for (int i = holder.childCount() - 1; i >= 0; --i) engine::Destroy(&holder.GetChild(i)->gameObject());
    // Strokes are found by the names given at the press. Discarded ones leave gaps in the
    // numbering, so a name that is not found is skipped.
    for (int i = 0; i < linesCount; ++i)
        if (engine::GameObject* line = world().Find("Line" + std::to_string(i))) engine::Destroy(line);
    for (const auto& ref : drawn)
        if (engine::GameObject* go = ref.get()) engine::Destroy(go);
    currentLine.reset();
    // Reset only after the loop above has used it; the next stroke is named Line0 again.
    linesCount = 0;
    // With both orders at 0, the next drawn object gets order 1.
    contents->currentSortingOrder = 0;
    contents->lastPartSortingOrder = 0;
}

}  // namespace Doodlery::Logic
