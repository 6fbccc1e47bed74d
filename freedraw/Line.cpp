/*
 * Grows one stroke from pointer positions and feeds it to a LineRenderer. AddPoint drops positions
 * that lie too close, may start a drip, and passes on either the raw points or a Bezier path.
 * BezierInterpolate recomputes just the changed tail and copies the result to the static
 * bezierDrawingPoints, which strokes share. The setters keep their values in fields as well as in
 * the renderer; drips copy those fields when they are made, so set them before adding points.
 */
#include "freedraw/Line.h"

#include <algorithm>

#include "freedraw/FreeDrawGameManager.h"
#include "freedraw/FreeDrawTool.h"
#include "freedraw/PaintLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Statics.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace Doodlery::Logic {

engine::Ref<FreeDrawGameManager> Line::gameManager;
std::vector<engine::Vec3> Line::bezierDrawingPoints;

namespace {

// Starts at 1 so that 0 can mean no owner. The static reset leaves it counting, so serials don't
// repeat.
uint64_t nextSerial = 1;
uint64_t bezierOwner = 0;  // serial of the stroke bezierDrawingPoints belongs to

// Anchored position (0, 0) and z 0, for objects with a rectangle.
void ZeroAnchoredPosition(engine::GameObject& go) {
    engine::RectTransform* rt = go.rectTransform();
    if (!rt) return;
    rt->setAnchoredPosition({0, 0});
    engine::Vec3 p = rt->localPosition();
    p.z = 0;
    rt->setLocalPosition(p);
}

}  // namespace

ENGINE_STATIC_RESET(Doodlery_Line) {
    Line::gameManager.reset();
    Line::bezierDrawingPoints.clear();
    bezierOwner = 0;
}

void Line::Awake() {
    serial_ = nextSerial++;
    if (!gameManager) gameManager = world().FindObjectOfType<FreeDrawGameManager>();
    // Counting from creation delays the first drip by at least one kPaintLinePeriod.
    previousTime = engine::Time::time();
    Init();
}

void Line::Init() {
    if (!material) material = std::make_shared<engine::Material>("Sprites/Default");
    points.clear();
    lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    ZeroAnchoredPosition(gameObject());
    if (engine::LineRenderer* lr = lineRenderer.get()) {
        lr->material = material;
        lr->startWidth = startWidth;
        lr->endWidth = endWidth;
    }
}

void Line::AddPoint(engine::Vec3 point) {
    engine::LineRenderer* lr = lineRenderer.get();
    if (!lr) return;
    point.z = pointZPosition;
    // The first two points skip the spacing test, so a stroke can get its second vertex even 0.015
    // from the first.
    if (points.size() >= 2 && engine::Vec3::Distance(point, points.back()) < offsetBetweenPoints) return;
    points.push_back(point);
    // Time passes while the pointer rests, but a drip needs an accepted point, and one point makes
    // at most one.
    if (createPaintLines && engine::Time::time() - previousTime >= kPaintLinePeriod) {
        previousTime = engine::Time::time();
        CreatePaintLine(point);
    }
    if (useBezier) {
        BezierInterpolate();
    } else {
        // The count grows first because the index must exist: the third point makes it 3 and is
        // written at 2.
        lr->setPositionCount(static_cast<int>(points.size()));
        lr->SetPosition(lr->positionCount() - 1, point);
    }
}

void Line::BezierInterpolate() {
    const int first = path_.AppendPoint(points, kBezierScale);
    const size_t firstCurve = static_cast<size_t>(first);
    // curveStarts_[c] is where curve c's points begin. Take two curves of 10 points: the second
    // drops its first, so they start at 0 and 10 and fill 19 places. With first 1, 10 points are
    // kept; with first 2, all 19.
    const size_t keep = firstCurve < curveStarts_.size() ? curveStarts_[firstCurve] : drawingPoints_.size();
    drawingPoints_.resize(path_.curveCount == 0 ? 0 : keep);
    curveStarts_.resize(std::min(firstCurve, curveStarts_.size()));
    for (int c = first; c < path_.curveCount; ++c) {
        curveStarts_.push_back(drawingPoints_.size());
        const std::vector<engine::Vec3> curve = path_.FindDrawingPoints(c);
        // Later curves leave out their first point, the joint with the curve before, so they must
        // hold at least one point.
        drawingPoints_.insert(drawingPoints_.end(), curve.begin() + (c == 0 ? 0 : 1), curve.end());
    }
    // Without curves the list was just emptied while keep may still hold the old size, so the
    // start is clamped to 0.
    const size_t from = std::min(keep, drawingPoints_.size());

    // The shared list is patched only while it still belongs to this stroke and reaches the kept
    // part; otherwise it is copied whole.
    if (bezierOwner == serial_ && bezierDrawingPoints.size() >= from) {
        bezierDrawingPoints.resize(from);
        bezierDrawingPoints.insert(bezierDrawingPoints.end(),
                                   drawingPoints_.begin() + static_cast<long>(from), drawingPoints_.end());
    } else {
        bezierDrawingPoints = drawingPoints_;
        bezierOwner = serial_;
    }

    engine::LineRenderer* lr = lineRenderer.get();
    if (!lr) return;
    // Read before the count changes: a renderer holding fewer points than the kept part needs all
    // positions written, not just the tail.
    const bool tailOnly = lr->positionCount() >= static_cast<int>(from);
    lr->setPositionCount(static_cast<int>(drawingPoints_.size()));
    for (size_t i = tailOnly ? from : 0; i < drawingPoints_.size(); ++i)
        lr->SetPosition(static_cast<int>(i), drawingPoints_[i]);
}

void Line::SetMaterial(std::shared_ptr<engine::Material> m) {
    material = std::move(m);
    if (engine::LineRenderer* lr = lineRenderer.get()) lr->material = material;
}

void Line::SetWidth(float start, float end) {
    if (engine::LineRenderer* lr = lineRenderer.get()) {
        lr->startWidth = start;
        lr->endWidth = end;
    }
    startWidth = start;
    endWidth = end;
}

void Line::SetColor(const engine::Gradient& gradient) {
    if (engine::LineRenderer* lr = lineRenderer.get()) lr->colorGradient = gradient;
    color = gradient;
}

void Line::SetSortingOrder(int32_t order) {
    if (engine::LineRenderer* lr = lineRenderer.get()) lr->sortingOrder = order;
    // Kept for later drips; those already made stay at the order they were given.
    sortingOrder = order;
}

void Line::CreatePaintLine(engine::Vec3 position) {
    if (!paintLinePrefab) return;
    engine::GameObject* go = engine::Resources::Instantiate(paintLinePrefab, engine::Vec3{});
    if (!go) return;
    go->setName("PaintLine");
    go->transform().SetParent(&transform(), true);
    // Done after parenting, since an anchored position is measured against the parent.
    ZeroAnchoredPosition(*go);
    auto* drip = go->GetComponent<PaintLine>();
    if (!drip) return;
    if (engine::LineRenderer* lr = drip->GetLineRenderer()) {
        lr->material = material;
        lr->colorGradient = color;
        lr->sortingOrder = sortingOrder;
        FreeDrawGameManager* gm = gameManager.get();
        if (gm && gm->currentTool && !gm->currentTool->roundedEdges) lr->numCapVertices = 0;
    }
    const float w = startWidth;
    using engine::Random;
    // The drop length ignores the stroke's width, while both drip widths scale with it: at w = 1
    // the drip starts 0.2 to 0.7 wide and heads for 0.1 to 0.4, so it can also widen.
    const float drop = Random::Range(0.2f, 1.3f);
    const float width = Random::Range(0.2f * w, 0.7f * w);
    const float target = Random::Range(0.1f * w, 0.4f * w);
    drip->SetWidthDetails(width, target);
    const float speed = Random::Range(0.1f, 6.0f);
    drip->SetWidthLerpSpeed(speed);
    drip->SetMoveLerpSpeed(speed);
    // The drip runs straight down: from y 2 with a drop of 0.5 it ends at 1.5. Begin comes last,
    // once widths, speeds and points are in place.
    drip->SetPointsDetails(position, {position.x, position.y - drop, position.z});
    drip->Begin();
}

}  // namespace Doodlery::Logic
