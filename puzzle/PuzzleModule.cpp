/*
 * Runs the drag-and-snap play of one puzzle. Start records each part's solved pose, so it must run
 * before an InitParts method moves parts to the tray and records their poses there. Update turns
 * touch or mouse state into Pick, Drag or Drop, then calls CheckFinish, which opens the next
 * color-block batch or tells GamePage that the puzzle is done. The static partList is the record
 * of progress that these steps share: its size decides when a batch is complete and where the next
 * one begins.
 */
#include "puzzle/PuzzleModule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Shadow.h"
#include "puzzle/GamePage.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/Config.h"

using namespace engine;

Ref<PuzzleModule> PuzzleModule::Instance;
std::vector<std::string> PuzzleModule::partList;

ENGINE_STATIC_RESET(PuzzleModule_partList) {
    PuzzleModule::partList.clear();
}

namespace {

constexpr const char* kSnapSound = "puzzle/sfx/playJigsaw";

// Shortest decimal form of a float.
std::string Num(float v) {
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminator,
    // so the string is built up to the returned end pointer.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

Vec3 WorldOf(const char* name) {
    GameObject* go = Find(name);
    return go ? go->transform().position() : Vec3{};
}

Camera* FirstCamera() {
    if (Camera* c = Camera::main()) return c;
    auto all = Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

// Bottom of the tray's region when the layout gives "selectBg" a rectangle: a classic column that
// would run below it goes on in a new column to its right, so that no piece leaves the screen.
std::optional<float> TrayBottom() {
    GameObject* go = Find("selectBg");
    RectTransform* rt = go ? go->rectTransform() : nullptr;
    if (!rt) return std::nullopt;
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // Taking the least of all four corners gives the bottom whatever their order or the
    // rectangle's rotation.
    return std::min({c[0].y, c[1].y, c[2].y, c[3].y});
}

// World distance a new tray column keeps from the widest piece of the one before, and the least
// room left under a piece at the bottom of the tray's region.
constexpr float kColumnGap = 60;
constexpr float kTrayMargin = 20;

void SetCollider(GameObject& go, bool on) {
    if (Collider2D* c = go.GetComponent<Collider2D>()) c->setEnabled(on);
}

template <class T>
T At(const std::vector<T>& v, int i) {
    // An index outside the list, negative ones included, gives a default value, so callers can
    // pass a slot or part number without checking it first.
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : T{};
}

}  // namespace

bool PuzzleModule::IsColorBlock() const {
    return Snapkit::Config::sharedConfig.GameMode == GameMode::ColorBlock;
}

GameObject* PuzzleModule::PartObject(int part) const {
    SpriteRenderer* sr = At(Parts, part).get();
    return sr ? &sr->gameObject() : nullptr;
}

// Parts are matched by object name, so names must be unique within a puzzle; otherwise placing one
// part would mark its namesake as placed too.
bool PuzzleModule::Placed(int part) const {
    GameObject* go = PartObject(part);
    return go && std::find(partList.begin(), partList.end(), go->name()) != partList.end();
}

void PuzzleModule::Start() {
    Instance = this;
    partList.clear();
    Parts.clear();
    // The order of this list is the part number used everywhere else: for batches, for GamePage's
    // blackParts and for the voice clip names.
    for (SpriteRenderer* sr : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) Parts.push_back(sr);
    nParts = static_cast<int>(Parts.size());
    PartsPositions.assign(static_cast<size_t>(nParts), {});
    PartsScales.assign(static_cast<size_t>(nParts), {});
    PartsRotations.assign(static_cast<size_t>(nParts), {});
    for (int i = 0; i < nParts; ++i) {
        SpriteRenderer& sr = *Parts[static_cast<size_t>(i)].get();
        Transform& t = sr.transform();
        PartsPositions[static_cast<size_t>(i)] = t.position();
        PartsScales[static_cast<size_t>(i)] = t.localScale();
        PartsRotations[static_cast<size_t>(i)] = t.eulerAngles();
        // Color-block parts stay hidden and without a collider until InitPartsColorBlock reaches
        // their batch, so they can't be picked early.
        if (IsColorBlock()) {
            SetCollider(sr.gameObject(), false);
            sr.setEnabled(false);
        }
    }
}

// Gives parts from 80 wide up the same tray width, since width times scale is always 10687.5: a
// width of 100 gets 106.875. Narrower parts are counted as 30 wider, which keeps them from being
// blown up as much: 60 becomes 90 and gets 118.75. A part turned by 90 degrees shows its height as
// its width, and -270 is first brought round to the same 90.
float PuzzleModule::ColorBlockTrayScale(float spriteWidth, float spriteHeight, float zAngle) {
    float angle = std::fmod(zAngle, 360.f);
    if (angle < 0) angle += 360;
    float w = angle == 90 ? spriteHeight : spriteWidth;
    if (w < 80) w += 30;
    return 42750 / (4 * w);
}

void PuzzleModule::InitPartsColorBlock() {
    // The batch starts right after the parts already placed, so this may be called only when
    // partList holds complete batches and nothing of the current one.
    colorIndex = static_cast<int>(partList.size());
    // A batch never runs past the last part, whatever the template holds.
    const int B = std::clamp(blocksArray[static_cast<size_t>(std::clamp(blocks, 0, 2))], 0,
                             std::max(0, nParts - colorIndex));
    // Tray poses are stored here by slot within the batch, from 0, while the classic layout stores
    // them by part number. Drop, Retry and TraySlots each convert for this difference.
    PartsInitPostions.assign(static_cast<size_t>(B), {});
    PartsInitRotations.assign(static_cast<size_t>(B), {});
    PartsInitScales.assign(static_cast<size_t>(B), {});
    for (int a = 0; a < B; ++a) {
        const int p = colorIndex + a;
        SpriteRenderer* sr = Parts[static_cast<size_t>(p)].get();
        if (!sr) continue;
        Transform& t = sr->transform();
        const Rect r = sr->sprite ? sr->sprite->rect() : Rect{};
        const float s = ColorBlockTrayScale(r.width, r.height, t.localEulerAngles().z);
        SetCollider(sr->gameObject(), true);
        sr->setEnabled(true);
        Vec3 pos;
        if (a == 0) {
            pos = {WorldOf("selectBg").x + 110, WorldOf("back").y - 220, 0};
        } else {
            // Uses the position set in the previous pass, so the loop has to run in part order;
            // each part hangs 500 below the one before.
            GameObject* prev = PartObject(p - 1);
            const Vec3 q = prev ? prev->transform().position() : Vec3{};
            pos = {q.x, q.y - 500, 0};
        }
        t.setPosition(pos);
        t.setLocalScale({s, s, 1});
        PartsInitPostions[static_cast<size_t>(a)] = t.position();
        PartsInitRotations[static_cast<size_t>(a)] = t.localEulerAngles();
        PartsInitScales[static_cast<size_t>(a)] = t.localScale();
    }
}

std::vector<Rect> PuzzleModule::TraySlots() const {
    std::vector<Rect> out;
    for (size_t j = 0; j < PartsInitPostions.size() && j < PartsInitScales.size(); ++j) {
        const int p = IsColorBlock() ? colorIndex + static_cast<int>(j) : static_cast<int>(j);
        SpriteRenderer* sr = At(Parts, p).get();
        // Slots without a sprite are left out, so a position in the result is not always a slot
        // number.
        if (!sr || !sr->sprite) continue;
        const Transform* parent = sr->transform().parent();
        // The size is worked out from the stored tray scale and the parent's scale, not from the
        // part's current transform, which may be in the middle of a drag or a tween.
        const Vec3 up = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        const Vec3 s = PartsInitScales[j];
        const Rect r = sr->sprite->boundsInUnits();
        const float angle = j < PartsInitRotations.size() ? PartsInitRotations[j].z * 3.14159265f / 180 : 0;
        const float c = std::cos(angle), n = std::sin(angle);
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // Rotates all four corners about the slot position and grows the box around them; the huge
        // starting values give way to the first corner. A 100 x 40 part turned by 90 degrees
        // yields a box 40 wide and 100 high.
        for (Vec2 k : {r.min(), r.max(), Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMin()}}) {
            const float x = k.x * s.x * up.x, y = k.y * s.y * up.y;
            const Vec2 v{PartsInitPostions[j].x + x * c - y * n, PartsInitPostions[j].y + x * n + y * c};
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    return out;
}

// Four pieces, the one other count that LevelTable accepts, take the default branch.
void PuzzleModule::ClassicTrayScale(int pieces, float& scale, float& gap) {
    switch (pieces) {
        case 16: scale = 99.0099f, gap = 200; break;
        case 9: scale = 66.666664f, gap = 150; break;
        case 6: scale = 50, gap = 70; break;
        default: scale = 40, gap = 70; break;
    }
}

// Each pass carries the smallest remaining key to the end, so n passes are enough. Keys 5, 9, 7
// with order 0, 1, 2 become 9, 7, 5 with order 1, 2, 0. Both lists must be swapped together, or a
// key would lose its part.
void PuzzleModule::SortByKeys(std::vector<int>& keys, std::vector<int>& order) {
    const int n = static_cast<int>(std::min(keys.size(), order.size()));
    for (int pass = 0; pass < n; ++pass)
        for (int k = 0; k + 1 < n; ++k)
            if (keys[static_cast<size_t>(k)] < keys[static_cast<size_t>(k + 1)]) {
                std::swap(keys[static_cast<size_t>(k)], keys[static_cast<size_t>(k + 1)]);
                std::swap(order[static_cast<size_t>(k)], order[static_cast<size_t>(k + 1)]);
            }
}

void PuzzleModule::InitPartsClassicBlock() {
    Log::Info("potion2starttime=" + Num(Time::realtimeSinceStartup()));
    partList.clear();
    const size_t n = static_cast<size_t>(nParts);
    PartsInitPostions.assign(n, {});
    PartsInitScales.assign(n, {});
    PartsInitRotations.assign(n, {});
    randomOrder.resize(n);
    std::vector<int> keys(n);
    for (size_t i = 0; i < n; ++i) {
        randomOrder[i] = static_cast<int>(i);
        keys[i] = Random::Range(1, 10000);
    }
    // Sorting by random keys shuffles the part numbers; from here on randomOrder[k] is the part
    // shown at tray place k.
    SortByKeys(keys, randomOrder);
    float a = 0, g = 0;
    ClassicTrayScale(nParts, a, g);
    const std::optional<float> bottom = TrayBottom();
    const Vec3 first{WorldOf("selectBg").x + 20, WorldOf("back").y - 220, 0};
    float columnX = first.x, columnWidth = 0;
    for (size_t k = 0; k < n; ++k) {
        const int p = randomOrder[k];
        GameObject* go = PartObject(p);
        if (!go) continue;
        SpriteRenderer* sr = Parts[static_cast<size_t>(p)].get();
        Vec3 pos = first;
        if (k > 0) {
            GameObject* prev = PartObject(randomOrder[k - 1]);
            // The step down is the texture's height plus the gap: a height of 300 with a gap of 70
            // puts the piece 370 below the previous one.
            const float h = sr->sprite && sr->sprite->texture() ? static_cast<float>(sr->sprite->texture()->height()) : 0;
            const Vec3 q = prev ? prev->transform().position() : Vec3{};
            pos = {q.x, q.y - h - g, 0};
            // A column must already hold a piece before it can be left, which the width test
            // ensures. With a widest piece of 300 the next column starts 360 further right, at the
            // first row's height. Without a tray rectangle everything stays in one column.
            if (bottom && columnWidth > 0 && pos.y < *bottom + kTrayMargin) {
                columnX += columnWidth + kColumnGap;
                columnWidth = 0;
                pos = {columnX, first.y, 0};
            }
        }
        Transform& t = go->transform();
        t.setPosition(pos);
        t.setLocalScale({a, a, 1});
        // Measured after the tray scale is set, because worldBounds would otherwise give the width
        // at the old size.
        columnWidth = std::max(columnWidth, sr->worldBounds().width);
        // Stored under the part number p, not the tray place k; LayOutAgain goes through
        // randomOrder to find a place's position.
        PartsInitPostions[static_cast<size_t>(p)] = t.position();
        PartsInitRotations[static_cast<size_t>(p)] = t.localEulerAngles();
        PartsInitScales[static_cast<size_t>(p)] = t.localScale();
    }
    Log::Info("potiontime=" + Num(Time::realtimeSinceStartup()));
}

void PuzzleModule::Update() {
    Vec2 pointer{0, 0};
    int count = 0;
    if (Input::touchCount() > 0) {
        pointer = Input::GetTouch(0).position;
        count = Input::touchCount();
    } else if (Input::GetMouseButton(0)) {
        const Vec3 m = Input::mousePosition();
        pointer = {m.x, m.y};
        count = 1;
    }
    // The position (0, 0) stands for no pointer, as neither branch above ran. On the release frame
    // Drop therefore receives (0, 0), and it judges the drop by the part's own position instead.
    const bool atOrigin = pointer.x == 0 && pointer.y == 0;
    if (!atOrigin && lastTouchCount == 0) {
        // A press on a placed part ends the frame here: no count update and no completion check.
        Camera* cam = FirstCamera();
        // The early return leaves lastTouchCount at 0, so a finger held down is tested again on
        // the next frame and can still pick up a loose part it slides onto.
        if (cam) {
            const Vec3 w = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
            Collider2D* hit = Physics2D::OverlapPoint({w.x, w.y});
            if (hit && !partList.empty() &&
                std::find(partList.begin(), partList.end(), hit->gameObject().name()) != partList.end())
                return;
        }
        Pick(pointer);
    } else if (count != 0 && lastTouchCount != 0) {
        Drag(pointer);
    } else if (count == 0 && lastTouchCount != 0 && isDraging) {
        Drop(pointer);
    }
    // Saved after the branches, since they compare this frame's count with the previous one to
    // tell press, hold and release apart.
    lastTouchCount = count;
    CheckFinish();
}

void PuzzleModule::Pick(Vec2 pointer) {
    Camera* cam = FirstCamera();
    if (!cam) return;
    const Vec3 w = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    Collider2D* hit = Physics2D::OverlapPoint({w.x, w.y});
    // Only objects whose name begins with "part" can be taken, and only one at a time; rfind with
    // position 0 tests just the start of the name.
    if (!hit || isDraging || hit->gameObject().name().rfind("part", 0) != 0) return;
    GameObject& go = hit->gameObject();
    isDraging = true;
    DragingPart = &go;
    for (int i = 0; i < nParts; ++i)
        if (PartObject(i) == &go) DragingPartIndex = i;
    // A part still gliding back to the tray follows the finger at once.
    if (DragingPartIndex < static_cast<int>(moves_.size()))
        if (auto& glide = moves_[static_cast<size_t>(DragingPartIndex)]) glide->Kill();
    // Theme, level and part number are joined without separators: theme 2, level 3, part 0 asks
    // for "puzzle/voice/music230".
    if (IsColorBlock())
        if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get())
            clips->BlocksSFX("puzzle/voice/music" + std::to_string(Snapkit::Config::sharedConfig.CurrentTheme) +
                             std::to_string(Snapkit::Config::sharedConfig.CurrentLevel) +
                             std::to_string(DragingPartIndex));
    // The part grows and turns to its solved pose while it is carried, so that it fits its place
    // when dropped. Sorting order 50 lifts it above tray parts at 20 and above placed color-block
    // parts, which reach at most 33 in a figure of 7.
    Tween::Scale(go, At(PartsScales, DragingPartIndex), 0.3f);
    Tween::Rotate(go, At(PartsRotations, DragingPartIndex), 0.5f);
    if (SpriteRenderer* sr = go.GetComponent<SpriteRenderer>()) sr->sortingOrder = 50;
}

void PuzzleModule::Drag(Vec2 pointer) {
    GameObject* go = DragingPart.get();
    Camera* cam = FirstCamera();
    if (!isDraging || !go || !cam) return;
    // The part is held 250 screen pixels to the left of the pointer, so the finger does not cover
    // it.
    const Vec3 w = cam->ScreenToWorldPoint({pointer.x - 250, pointer.y, 0});
    go->transform().setPosition({w.x, w.y, 0});
}

void PuzzleModule::Drop(Vec2 pointer) {
    GameObject* go = DragingPart.get();
    // The drag state is cleared before the null test, so a part destroyed while it was held can't
    // leave the drag stuck on.
    isDraging = false;
    lastTouchCount = 0;
    if (!go) return;
    const int i = DragingPartIndex;
    SpriteRenderer* sr = go->GetComponent<SpriteRenderer>();
    const Vec3 P = go->transform().position();
    const Vec3 T = At(PartsPositions, i);
    GamePage* page = GamePage::instance.get();
    // Each axis is tested by itself, which makes the target a square. With the default tolerance
    // of 150, an offset of (140, -140) snaps and (160, 0) goes back to the tray.
    if (std::abs(P.x - T.x) <= tolerance && std::abs(P.y - T.y) <= tolerance) {
        if (page) {
            page->position = T;
            page->isPartFish = true;
        }
        go->transform().setPosition(T);
        // In its place a piece lies flat on the board.
        if (Shadow* shadow = go->GetComponent<Shadow>()) shadow->setEnabled(false);
        Log::Info("放置" + std::to_string(i) + "到位置(x" + Num(pointer.x) + ",y" + Num(pointer.y) + ")");
        if (sr) sr->sortingOrder = 20;
        // The name has to be added before LayOutAgain runs, because that call skips placed parts
        // and would otherwise send this one back to the tray.
        partList.push_back(go->name());
        if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->JigsawSFX(kSnapSound);
        if (IsColorBlock()) {
            Log::Info("sortorder=" + std::to_string(sr ? sr->sortingOrder : 0));
            // Replaces the 20 set above, so that later parts lie over earlier ones: part 3 with
            // currentBlocks at 4 gets 27.
            if (sr) sr->sortingOrder = currentBlocks + i + 20;
            LayOutAgain();
            if (page && i < static_cast<int>(page->blackParts.size()))
                if (SpriteRenderer* black = page->blackParts[static_cast<size_t>(i)].get())
                    Destroy(&black->gameObject());
        } else {
            LayOutAgain();
        }
    } else {
        Log::Info("放置" + std::to_string(i) + "失败，回到原位, (" + Num(P.x) + "," + Num(P.y) + ") -> (" + Num(T.x) +
                  "," + Num(T.y) + ");");
        LayOutAgain();
        // Scale and rotation come from the part's own slot, even when LayOutAgain has sent it to
        // an earlier position to close a gap.
        const int slot = IsColorBlock() ? i - colorIndex : i;
        Tween::Scale(*go, At(PartsInitScales, slot), 0.5f);
        Tween::Rotate(*go, At(PartsInitRotations, slot), 0.5f);
        if (sr) sr->sortingOrder = 20;
    }
}

// Closes the gaps left by placed parts: index counts the unplaced ones, and each glides to the
// next free position from the top. In a batch of three whose first part is placed, the second
// moves to slot 0 and the third to slot 1.
void PuzzleModule::LayOutAgain() {
    index = 0;
    if (IsColorBlock()) {
        const int B = blocksArray[static_cast<size_t>(std::clamp(blocks, 0, 2))];
        for (int a = 0; a < B; ++a) {
            const int p = colorIndex + a;
            GameObject* go = PartObject(p);
            if (!go || Placed(p) || index >= static_cast<int>(PartsInitPostions.size())) continue;
            MoveToSlot(p, PartsInitPostions[static_cast<size_t>(index)]);
            ++index;
        }
        return;
    }
    for (int i = 0; i < nParts && i < static_cast<int>(randomOrder.size()); ++i) {
        const int p = randomOrder[static_cast<size_t>(i)];
        GameObject* go = PartObject(p);
        if (!go || Placed(p)) continue;
        // Positions are stored by part number, so tray place index is looked up through
        // randomOrder. With order 2, 0, 1 and part 2 placed, part 0 takes part 2's old position
        // and part 1 takes part 0's.
        MoveToSlot(p, At(PartsInitPostions, At(randomOrder, index)));
        ++index;
    }
}

void PuzzleModule::MoveToSlot(int part, Vec3 slot) {
    GameObject* go = PartObject(part);
    if (!go) return;
    if (static_cast<int>(moves_.size()) < nParts) moves_.resize(static_cast<size_t>(nParts));
    // The handle is kept by part number so that Pick can stop the glide; a running move would go
    // on pulling the part towards the tray against the finger.
    moves_[static_cast<size_t>(part)] = Tween::Move(*go, slot, 0.5f);
}

void PuzzleModule::CheckFinish() {
    const GameMode mode = Snapkit::Config::sharedConfig.GameMode;
    int expected = 0;
    if (mode == GameMode::Classic)
        expected = nParts;
    else if (mode == GameMode::ColorBlock)
        expected = currentBlocks;
    else
        return;
    const int count = static_cast<int>(partList.size());
    // Clearing partList at the finish makes this test fail on the following frames, so the end of
    // a puzzle with parts is reported once.
    if (count != expected) return;
    if (mode == GameMode::ColorBlock && count != nParts) {
        // Past the third batch (a template of more than 7 parts) the last batch size repeats.
        if (blocks < static_cast<int>(blocksArray.size()) - 1) ++blocks;
        // Seven parts give running totals of 2, 4 and 7. With five parts the third step would also
        // reach 7, so the last batch is cut to 1 and the total to 5; writing the cut size back
        // lets InitPartsColorBlock and LayOutAgain use it too.
        int n = currentBlocks + blocksArray[static_cast<size_t>(blocks)];
        if (n > nParts) {
            blocksArray[static_cast<size_t>(blocks)] = nParts - currentBlocks;
            n = nParts;
        }
        currentBlocks = n;
        GamePage* page = GamePage::instance.get();
        // Shows the silhouettes of the new batch only; those of earlier parts were destroyed as
        // their parts snapped in.
        for (int j = count; j < currentBlocks; ++j) {
            SpriteRenderer* black =
                page && j < static_cast<int>(page->blackParts.size()) ? page->blackParts[static_cast<size_t>(j)].get()
                                                                       : nullptr;
            if (!black) continue;
            SetCollider(black->gameObject(), true);
            black->setEnabled(true);
            black->sortingOrder = j + currentBlocks + 20;
        }
        // Has to follow the updates above, as it takes the batch size from blocks and blocksArray.
        InitPartsColorBlock();
        return;
    }
    if (GamePage* page = GamePage::instance.get()) page->isFinish = true;
    partList.clear();
}

void PuzzleModule::Retry() {
    // A retry ends a drag the other finger may be holding; its release then does nothing.
    isDraging = false;
    // With nothing of the current batch placed, the batch is simply laid out again from scratch.
    // Otherwise the placed parts stay and only the loose ones glide back.
    if (IsColorBlock() && static_cast<int>(partList.size()) == colorIndex) {
        InitPartsColorBlock();
        return;
    }
    LayOutAgain();
    for (int p = 0; p < nParts; ++p) {
        GameObject* go = PartObject(p);
        if (!go || Placed(p)) continue;
        const int slot = IsColorBlock() ? p - colorIndex : p;
        // Skips color-block parts of later batches, which are still hidden and have no tray slot
        // yet.
        if (slot < 0 || slot >= static_cast<int>(PartsInitScales.size())) continue;
        Tween::Scale(*go, PartsInitScales[static_cast<size_t>(slot)], 0.5f);
        Tween::Rotate(*go, PartsInitRotations[static_cast<size_t>(slot)], 0.5f);
        if (SpriteRenderer* sr = go->GetComponent<SpriteRenderer>()) sr->sortingOrder = 20;
    }
}

void PuzzleModule::GoBack() {
    lastTouchCount = 0;
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ButtonSFX();
    SceneManager::LoadScene("LevelSelect");
}
