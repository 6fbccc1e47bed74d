/*
 * Runs a round of tracing from the selected shape to its stored result. CreateShape builds the
 * shape, then Update polls the pointer each frame: a press on a start collider makes a path
 * current, and that path's fill method turns the pointer position into fillAmount, which
 * CheckPathComplete compares with the path's threshold. The last path of a letter leads on to the
 * next letter of a word, or to saving and the win dialog. The refs `path` and `pathFillImage`
 * carry the drag between frames and are set and cleared as a pair.
 */
#include "tracing/GameManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/audio/AudioHelper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Letterpath/AudioSources.h"
#include "tracing/Area.h"
#include "tracing/CompoundShape.h"
#include "tracing/DataManager.h"
#include "tracing/Dialog.h"
#include "tracing/Pencil.h"
#include "tracing/Progress.h"
#include "tracing/SceneLoader.h"
#include "tracing/Shape.h"
#include "tracing/ShapesManager.h"
#include "tracing/ShapesTable.h"
#include "tracing/TableShape.h"
#include "tracing/Timer.h"
#include "tracing/WinDialog.h"

namespace Letterpath {

engine::Ref<CompoundShape> GameManager::compoundShape;

ENGINE_STATIC_RESET(Letterpath_GameManager) {
    GameManager::compoundShape.reset();
}

namespace {

// Radians to degrees; the constant of the same name in Path.cpp converts the other way.
constexpr float kDeg = 180.f / 3.14159265358979f;

engine::Animator* AnimatorOf(const std::string& objectName) {
    engine::GameObject* go = engine::Find(objectName);
    return go ? go->GetComponent<engine::Animator>() : nullptr;
}

Dialog* ResetDialog() {
    engine::GameObject* go = engine::Find("ResetConfirmDialog");
    return go ? go->GetComponent<Dialog>() : nullptr;
}

// The cast to unsigned char is needed because std::tolower is undefined for most negative values,
// which a plain char can hold.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Maps case by case, so the two enums need not share numeric values; anything else becomes ZERO.
TableShape::StarsNumber Stored(WinDialog::StarsNumber stars) {
    switch (stars) {
        case WinDialog::StarsNumber::ONE:
            return TableShape::StarsNumber::ONE;
        case WinDialog::StarsNumber::TWO:
            return TableShape::StarsNumber::TWO;
        case WinDialog::StarsNumber::THREE:
            return TableShape::StarsNumber::THREE;
    }
    return TableShape::StarsNumber::ZERO;
}

// The direct children tagged "Path" of the shape's child "Paths".
std::vector<Letterpath::Path*> PathsOf(const Shape& s) {
    std::vector<Letterpath::Path*> out;
    if (engine::Transform* paths = s.transform().Find("Paths"))
        for (engine::Transform* c : paths->children())
            if (c->gameObject().CompareTag("Path"))
                if (auto* p = c->gameObject().GetComponent<Letterpath::Path>()) out.push_back(p);
    return out;
}

}  // namespace

engine::Vec2 GameManager::PointerPosition() {
    if (engine::Input::isMobile()) {
        if (engine::Input::touchCount() == 0) return {0, 0};
        return engine::Input::GetTouch(0).position;
    }
    const engine::Vec3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

bool GameManager::PointerPressed() {
    if (engine::Input::isMobile())
        return engine::Input::touchCount() > 0 &&
               engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

bool GameManager::PointerReleased() {
    if (engine::Input::isMobile()) {
        if (engine::Input::touchCount() == 0) return false;
        const engine::TouchPhase p = engine::Input::GetTouch(0).phase;
        return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled;
    }
    return engine::Input::GetMouseButtonUp(0);
}

engine::Vec3 GameManager::PointerWorld() const {
    const engine::Vec2 p = PointerPosition();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {p.x, p.y, 0};
    engine::Vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    w.z = 0;
    return w;
}

engine::Collider2D* GameManager::ColliderUnderPointer() const {
    const engine::Vec3 w = PointerWorld();
    return engine::Physics2D::OverlapPoint(world(), {w.x, w.y});
}

engine::AudioSource* GameManager::EffectsSource(engine::World& w) {
    if (engine::GameObject* sources = w.Find("AudioSources")) {
        auto all = sources->GetComponents<engine::AudioSource>();
        if (all.size() > 1) return all[1];
    }
    // Started without the app's channels (the activity on its own): its own effect source.
    AudioSources* own = AudioSources::instance.get();
    return own ? own->SFXAudioSource() : nullptr;
}

// IDs count from 1, so the selected entry sits at index ID - 1; -1 means no selection and fails
// the callers' range checks.
int GameManager::SelectedID() const {
    TableShape* selected = TableShape::selectedShape.get();
    return selected ? selected->ID : -1;
}

void GameManager::Awake() {
    // The ref is static, not tied to this component, so a word from an earlier scene is dropped
    // here.
    compoundShape.reset();
}

void GameManager::Start() {
    if (engine::GameObject* h = hand.get()) {
        cursorDefaultSize = h->transform().localScale();
        cursorClickSize = cursorDefaultSize / 1.2f;
    }
    shapesManager = ShapesManager::InUse();
    SelectPencil(currentPencil.get());
    if (engine::Image* picture = shapePicture.get()) {
        const ShapesManager* m = shapesManager.get();
        const int id = SelectedID();
        std::shared_ptr<engine::Sprite> sprite;
        if (m && id >= 1 && id <= m->count()) sprite = m->shapes[static_cast<size_t>(id - 1)].picture;
        picture->sprite = sprite;
        picture->setEnabled(sprite != nullptr);
    }
    targetQuarter = 90;
    SetShapeOrderColor();
    if (!effectsAudioSource) effectsAudioSource = EffectsSource(world());
    CreateShape();
}

// Clears what the last round left (timer, dialogs, button, old object and the refs into it) before
// building anew, as NextShape and PreviousShape also come here. Without a valid selection it stops
// after the counter text and `shape` stays null.
void GameManager::CreateShape() {
    if (Timer* t = timer.get()) t->Reset();
    if (Dialog* d = ResetDialog()) d->Hide();
    Area::Hide();
    if (WinDialog* w = winDialog.get()) w->Hide();
    if (engine::Animator* next = AnimatorOf("NextButton")) next->SetBool("Select", false);

    if (engine::GameObject* old = current_.get()) engine::DestroyImmediate(old);
    current_.reset();
    compoundShape.reset();
    shape.reset();
    path.reset();
    pathFillImage.reset();

    ShapesManager* m = shapesManager.get();
    const int id = SelectedID();
    const int count = m ? m->count() : 0;
    if (engine::Text* order = shapeOrder.get())
        order->text = std::to_string(id) + "/" + std::to_string(count);
    if (!m || id < 1 || id > count) return;

    const engine::Template& t = m->shapes[static_cast<size_t>(id - 1)].gamePrefab;
    engine::GameObject* made = engine::Resources::Instantiate(t, shapeParent.get());
    if (!made) return;
    // OnShapeComplete uses a shape object's name as the name of an animator bool, so the copy has
    // to carry the template's name.
    made->setName(t.name());
    current_ = made;

    compoundShape = made->GetComponent<CompoundShape>();
    if (CompoundShape* word = compoundShape.get()) {
        shape = word->shapes.empty() ? nullptr : word->shapes.front().get();
        StartAutoTracing(shape.get());
    } else {
        shape = made->GetComponent<Shape>();
    }

    if (Shape* s = shape.get()) {
        s->Spell();
        const std::string title = s->GetTitle();
        if (engine::Text* write = writeText.get())
            write->text = "Write the " + Lower(m->shapeLabel) + " '" + title + "'";
        if (Dialog* d = ResetDialog())
            for (engine::Text* text : d->gameObject().GetComponentsInChildren<engine::Text>(true))
                if (text->gameObject().CompareTag("Message"))
                    text->text = "Reset " + m->shapeLabel + " " + title + " ?";
        isRunning = true;
    }
}

void GameManager::Update() {
    const engine::Vec3 at = PointerWorld();
    if (engine::GameObject* h = hand.get())
        h->transform().setPosition({at.x, at.y, h->transform().position().z});
    if (engine::GameObject* b = brightEffect.get())
        b->transform().setPosition({at.x, at.y, b->transform().position().z});

    Shape* s = shape.get();
    // A completed shape takes no more input until it is reset or replaced, though the hand above
    // still follows the pointer.
    if (!s || s->completed) return;

    if (PointerPressed()) {
        engine::Collider2D* hit = ColliderUnderPointer();
        hit2d = hit;
        const std::string tag = hit ? hit->gameObject().tag() : std::string();
        if (tag == "Start") {
            StartPath(hit);
            s->CancelInvoke();
        }
        if (tag == "Start" || tag == "Collider") {
            // StartPath may have switched `shape` to another letter, so it is read again instead
            // of using `s`.
            if (Shape* now = shape.get()) now->DisableTracingHand();
            EnableHand();
        }
    } else if (PointerReleased()) {
        DisableHand();
        // Cancelling first makes quick taps restart the one-second wait instead of stacking calls.
        // The lambda holds a Ref because the shape may be destroyed before it runs.
        s->CancelInvoke("EnableTracingHand");
        engine::Ref<Shape> target = s;
        s->Invoke(
            "EnableTracingHand",
            [target] {
                if (Shape* t = target.get()) t->EnableTracingHand();
            },
            1.f);
        ResetPath();
    }

    // Read after the pointer handling: a press can start filling in the same frame, and a release
    // has already cleared `path`. DisableGameManager stops only this filling, not the presses and
    // releases above.
    Letterpath::Path* p = path.get();
    if (isRunning && p && pathFillImage && !p->completed) {
        switch (p->fillMethod) {
            case Letterpath::Path::FillMethod::Radial:
                RadialFill();
                break;
            case Letterpath::Path::FillMethod::Linear:
                LinearFill();
                break;
            case Letterpath::Path::FillMethod::Point:
                PointFill();
                break;
        }
    }
}

// Makes the pressed path current only if it is unfinished, has a fill image and passes
// IsCurrentPath. Anything else clears both refs, so the drag that follows fills nothing.
void GameManager::StartPath(engine::Collider2D* start) {
    Letterpath::Path* p = start ? start->gameObject().GetComponentInParent<Letterpath::Path>() : nullptr;
    engine::Image* fill = p ? p->FillImage() : nullptr;
    Shape* s = shape.get();
    if (p && fill && s && !p->completed && s->IsCurrentPath(p)) {
        // A path released a moment ago may still be unwinding from Reset, which would keep
        // lowering the fill against the finger.
        p->StopFillTask();
        if (Pencil* pencil = currentPencil.get()) fill->color = pencil->value;
        path = p;
        pathFillImage = fill;
    } else {
        path.reset();
        pathFillImage.reset();
        return;
    }
    // Without a fixed order the letter that owns the path becomes current, so completion is tested
    // on that letter.
    if (Shape* own = p->shape.get(); own && !own->enablePriorityOrder) shape = own;
}

// Measures the pointer's angle around the path's centre, from the image's fill origin and in its
// fill direction, as a share of 360 degrees. For a clockwise image with origin 2, a pointer
// straight to the right gives -90 from atan2, then -90 - 180 + 360 = 90, a fill of 0.25.
void GameManager::RadialFill() {
    Letterpath::Path* p = path.get();
    engine::Image* image = pathFillImage.get();
    clickPostion = PointerWorld();
    const engine::Vec3 c = p->transform().position();
    direction = {clickPostion.x - c.x, clickPostion.y - c.y};
    clockWiseSign = image->fillClockwise ? 1.f : -1.f;
    // The atan2 zero lies straight below the centre; each case moves it to the fill origin: 1 is
    // right, 2 above, 3 left. The sideways origins need the sign because a counterclockwise angle
    // grows the other way.
    switch (image->fillOrigin) {
        case 1:
            angleOffset = clockWiseSign * 90;
            break;
        case 2:
            angleOffset = -180;
            break;
        case 3:
            angleOffset = clockWiseSign * -90;
            break;
        default:
            angleOffset = 0;
            break;
    }
    angle = std::atan2(-clockWiseSign * direction.x, -direction.y) * kDeg + angleOffset;
    if (angle < 0) angle += 360;
    angle = std::clamp(angle, 0.f, 360.f);
    angle -= p->radialAngleOffset;

    // Keeps the finger from jumping ahead: the angle may not pass targetQuarter, which opens as
    // the drag advances. At a limit of 90, an angle of 50 is past 45 and opens 180; 100 is then
    // past 90 and opens 270. A jump to 200 at limit 90 empties the fill, but the path stays
    // current.
    if (p->quarterRestriction) {
        if (angle < 0 || angle > targetQuarter) {
            image->fillAmount = 0;
            return;
        }
        if (angle >= targetQuarter / 2)
            targetQuarter += 90;
        else if (angle < 45)
            targetQuarter = 90;
        targetQuarter = std::clamp(targetQuarter, 90.f, 360.f);
    }
    fillAmount = std::fabs(angle / 360);
    image->fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    CheckPathComplete();
}

// Clamps the pointer to the box between the path's ends, then takes its distance from the start as
// a share of the length. With ends (0,0) and (4,0), a pointer at (3,1) becomes (3,0) and fills 3 /
// 4 = 0.75. Zero length counts as full, which avoids dividing by zero.
void GameManager::LinearFill() {
    Letterpath::Path* p = path.get();
    clickPostion = PointerWorld();
    engine::Vec2 s, e;
    p->LinearEnds(s, e);
    clickPostion.x = std::clamp(clickPostion.x, std::min(s.x, e.x), std::max(s.x, e.x));
    clickPostion.y = std::clamp(clickPostion.y, std::min(s.y, e.y), std::max(s.y, e.y));
    const float length = engine::Vec2::Distance(s, e);
    const float along = engine::Vec2::Distance({clickPostion.x, clickPostion.y}, s);
    fillAmount = length > 0 ? along / length : 1.f;
    pathFillImage->fillAmount = fillAmount;
    CheckPathComplete();
}

// Needs no drag: the press alone reports a full path. The member is set as well as the image
// because CheckPathComplete reads the member.
void GameManager::PointFill() {
    fillAmount = 1;
    pathFillImage->fillAmount = 1;
    CheckPathComplete();
}

void GameManager::CheckPathComplete() {
    Letterpath::Path* p = path.get();
    // With a completeOffset of 0.85, a fill of 0.8 returns here; 0.86 completes the path and
    // AutoFill runs the rest.
    if (!p || fillAmount < p->completeOffset) return;
    p->completed = true;
    p->AutoFill();
    p->SetNumbersVisibility(false);
    // Cleared so that lifting the finger afterwards does not make ResetPath undo the finished
    // path.
    path.reset();
    pathFillImage.reset();

    Shape* s = shape.get();
    if (!s) return;
    if (CheckShapeComplete()) {
        s->completed = true;
        OnShapeComplete();
    } else {
        PlayCorrectSFX();
    }
    s = shape.get();  // the next letter of a word
    if (!s) return;
    s->ShowPathNumbers(s->GetCurrentPathIndex());

    // Lets one stroke run on: a finger already resting on the start of the shape's current path
    // begins it without being lifted.
    engine::Collider2D* hit = ColliderUnderPointer();
    if (hit && hit->gameObject().CompareTag("Start"))
        if (Letterpath::Path* next = hit->gameObject().GetComponentInParent<Letterpath::Path>();
            next && next == s->CurrentPath())
            StartPath(hit);
}

// One unfinished path is enough for false; a shape without paths counts as complete.
bool GameManager::CheckShapeComplete() const {
    const Shape* s = shape.get();
    if (!s) return false;
    for (const Letterpath::Path* p : s->gameObject().GetComponentsInChildren<Letterpath::Path>(true))
        if (!p->completed) return false;
    return true;
}

std::vector<Shape*> GameManager::PlayedShapes() const {
    std::vector<Shape*> out;
    if (CompoundShape* word = compoundShape.get()) {
        for (const auto& letter : word->shapes)
            if (letter) out.push_back(letter.get());
    } else if (Shape* s = shape.get()) {
        out.push_back(s);
    }
    return out;
}

// While GetCurrentShapeIndex still gives an index, a word only moves on to that letter, so saving,
// the win dialog and the finishing sound wait for the last one. A single shape goes straight to
// them.
void GameManager::OnShapeComplete() {
    if (CompoundShape* word = compoundShape.get()) {
        const int next = word->GetCurrentShapeIndex();
        if (next >= 0) {
            shape = word->shapes[static_cast<size_t>(next)];
            StartAutoTracing(shape.get());
            PlayCorrectSFX();
            return;
        }
    }
    const std::vector<Shape*> done = PlayedShapes();
    SaveShapeStatus(done);
    DisableHand();
    for (Shape* s : done)
        if (auto* a = s->gameObject().GetComponent<engine::Animator>()) {
            a->SetBool(s->gameObject().name(), false);
            a->SetTrigger("Completed");
        }
    if (Timer* t = timer.get()) t->Stop();
    Area::Show();
    if (WinDialog* w = winDialog.get()) w->Show();
    if (engine::Animator* next = AnimatorOf("NextButton")) next->SetTrigger("Select");
    PlaySFX(completedSFX);
}

// Stars default to ONE when no timer or progress rates the play. Finishing ID 3 also unlocks 4,
// while the last shape has no successor to unlock.
void GameManager::SaveShapeStatus(const std::vector<Shape*>& shapes) {
    ShapesManager* m = shapesManager.get();
    const int id = SelectedID();
    if (!m || id < 1) return;
    WinDialog::StarsNumber stars = WinDialog::StarsNumber::ONE;
    if (Timer* t = timer.get())
        if (Progress* p = t->progress.get()) stars = p->starsNumber;
    DataManager::SaveShapeStars(id, Stored(stars), m);
    if (id + 1 <= m->count()) DataManager::SaveShapeLockedStatus(id + 1, false, m);
    CompoundShape* word = compoundShape.get();
    for (Shape* s : shapes) {
        // The letter's index keeps equal path names in different letters apart; a single shape
        // uses 0. "Path-1-2" of ID 3 then has the key part "Shape-3-Compound-0-Path-1-2".
        const int letter = word ? std::max(0, word->GetShapeIndexByInstanceID(s)) : 0;
        for (Letterpath::Path* p : PathsOf(*s)) {
            int from = 0, to = 0;
            engine::Image* fill = p->FillImage();
            if (!fill || !p->Numbers(from, to)) continue;
            DataManager::SaveShapePathColor(id, letter, from, to, fill->color, m);
        }
    }
}

// Schedules the tracing hand two seconds ahead, replacing a pending call. The other letters of a
// word are passed -1 instead of a path index, so only `s` gets a real one.
void GameManager::StartAutoTracing(Shape* s) {
    if (!s) return;
    if (CompoundShape* word = compoundShape.get())
        for (const auto& letter : word->shapes)
            if (letter && letter.get() != s) letter->ShowPathNumbers(-1);
    engine::Ref<Shape> target = s;
    s->CancelInvoke("EnableTracingHand");
    s->Invoke(
        "EnableTracingHand",
        [target] {
            if (Shape* t = target.get()) t->EnableTracingHand();
        },
        2.f);
    s->ShowPathNumbers(s->GetCurrentPathIndex());
}

// Restarts the round on the existing objects. Paths are reset and pending calls cancelled before
// StartAutoTracing, which asks for the current path and schedules its own call; a word goes back
// to its first letter.
void GameManager::ResetShape() {
    if (engine::Animator* next = AnimatorOf("NextButton")) next->SetBool("Select", false);
    Area::Hide();
    if (WinDialog* w = winDialog.get()) w->Hide();
    path.reset();
    pathFillImage.reset();
    const std::vector<Shape*> letters = PlayedShapes();
    for (Shape* s : letters) {
        s->completed = false;
        if (auto* a = s->gameObject().GetComponent<engine::Animator>()) a->SetBool("Completed", false);
        s->CancelInvoke();
        s->DisableTracingHand();
        for (Letterpath::Path* p : s->gameObject().GetComponentsInChildren<Letterpath::Path>(true))
            p->Reset();
    }
    if (!letters.empty()) {
        if (compoundShape) shape = letters.front();
        StartAutoTracing(shape.get());
        if (Shape* s = shape.get()) s->Spell();
    }
    if (Timer* t = timer.get()) t->Reset();
}

// IDs count from 1 and the table from 0, so shapes[id] is the next shape: ID 3 looks at shapes[3],
// whose lock is stored under 4. The last shape leads back to the album's scene.
void GameManager::NextShape() {
    const int n = static_cast<int>(ShapesTable::shapes.size());
    const int id = SelectedID();
    if (id > 0 && id < n) {
        TableShape* next = ShapesTable::shapes[static_cast<size_t>(id)].get();
        if (!next || DataManager::IsShapeLocked(id + 1, shapesManager.get())) {
            PlaySFX(lockedSFX);
            return;
        }
        TableShape::selectedShape = next;
        CreateShape();
    } else if (id == n && n > 0) {
        if (ShapesManager* m = shapesManager.get()) StartCoroutine(SceneLoader::LoadSceneAsync(m->sceneName));
    } else {
        PlaySFX(lockedSFX);
    }
}

void GameManager::PreviousShape() {
    const int n = static_cast<int>(ShapesTable::shapes.size());
    const int id = SelectedID();
    // The entry before ID 3 is shapes[1]; ID 1 has none. The lock is not checked on the way back.
    TableShape* previous =
        id >= 2 && id <= n ? ShapesTable::shapes[static_cast<size_t>(id - 2)].get() : nullptr;
    if (!previous) {
        PlaySFX(lockedSFX);
        return;
    }
    TableShape::selectedShape = previous;
    CreateShape();
}

// Start passes the pencil that is already current, so the old one is switched off only when it
// differs. Null leaves currentPencil unchanged.
void GameManager::SelectPencil(Pencil* pencil) {
    if (Pencil* old = currentPencil.get(); old && old != pencil)
        if (auto* a = old->gameObject().GetComponent<engine::Animator>()) a->SetBool("RunScale", false);
    if (!pencil) return;
    currentPencil = pencil;
    SetShapeOrderColor();
    if (auto* a = pencil->gameObject().GetComponent<engine::Animator>()) a->SetBool("RunScale", true);
}

void GameManager::SetShapeOrderColor() {
    if (engine::Text* order = shapeOrder.get())
        if (Pencil* pencil = currentPencil.get()) order->color = pencil->value;
}

void GameManager::PlayCorrectSFX() {
    PlaySFX(correctSFX);
}

// Takes only the volume from the effects source, so turning that source down to 0 mutes these
// clips too.
void GameManager::PlaySFX(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = effectsAudioSource.get();
    if (!clip || !source || source->volume() <= 0) return;
    engine::AudioHelper::PlayClipAtPoint(clip, {0, 0, 0}, source->volume());
}

// Switches the renderers, not the object, so Update can go on placing the hidden hand under the
// pointer.
void GameManager::EnableHand() {
    if (engine::GameObject* h = hand.get())
        for (auto* r : h->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->setEnabled(true);
}

void GameManager::DisableHand() {
    if (engine::GameObject* h = hand.get())
        for (auto* r : h->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->setEnabled(false);
}

// A path still held at release is unfinished, because completion clears the ref, so it unwinds to
// empty. The quarter limit returns to 90 for the next drag.
void GameManager::ResetPath() {
    if (Letterpath::Path* p = path.get()) p->Reset();
    targetQuarter = 90;
    path.reset();
    pathFillImage.reset();
}

void GameManager::SetHandDefaultSize() {
    if (engine::GameObject* h = hand.get()) h->transform().setLocalScale(cursorDefaultSize);
}

void GameManager::SetHandClickSize() {
    if (engine::GameObject* h = hand.get()) h->transform().setLocalScale(cursorClickSize);
}

}  // namespace Letterpath
