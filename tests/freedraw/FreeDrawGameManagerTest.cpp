/*
 * Plays whole strokes, taps, stamps and touches on the board and checks what they leave behind:
 * line renderers, stamps, history entries, cursor size and button states. Desktop tests go through
 * the fixture's press, move and release, while touch tests switch the input to mobile, enable the
 * manager themselves and step after placing fingers. Expected polylines are not written out but
 * computed anew with BezierPath from the points the stroke recorded, so they follow changes to the
 * smoothing. Strokes are looked up by name, and their numbering starts over at Line0 once the
 * board is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "BoardFixture.h"
#include "freedraw/BezierPath.h"
#include "freedraw/CommonUtil.h"
#include "platform/audio/AudioClip.h"

namespace board_test {
namespace {

// Goes through the world's full object list instead of using Find, which passes over hidden
// objects, so that a count of zero can stand for destroyed.
int CountNamed(engine::World& w, const std::string& name) {
    int n = 0;
    for (engine::GameObject* go : w.AllObjects())
        if (go->name() == name) ++n;
    return n;
}

TEST_F(BoardTest, AStrokeKeepsItsSmoothedPolylineAndBecomesAPlainLine) {
    PressAt(Screen(-2, 0));
    for (float x : {-1.f, 0.f, 1.f, 2.f}) MoveTo(Screen(x, x * x / 4));
    Line* line = gm->currentLine.get();
    ASSERT_NE(line, nullptr);
    // A copy is needed because the Line component is gone after the release. The release is at the
    // position of the last move, 2 * 2 / 4 = 1, so these points are the whole stroke.
    const std::vector<Vec3> points = line->points;
    ReleaseAt(Screen(2, 1));

    engine::LineRenderer* lr = Renderer("Line0");
    ASSERT_NE(lr, nullptr);
    EXPECT_EQ(Find("Line0")->GetComponent<Line>(), nullptr) << "the Line component goes at release";
    BezierPath full;
    full.Interpolate(points, Line::kBezierScale);
    EXPECT_EQ(lr->positions(), full.GetDrawingPoints2());
    EXPECT_GT(lr->numCapVertices, 0) << "round caps";
    EXPECT_FLOAT_EQ(lr->startWidth, 0.1f);
    EXPECT_EQ(lr->colorGradient.keys, gm->currentToolContent->gradientColor.keys);
    EXPECT_EQ(history->GetPoolSize(), 1);
    EXPECT_TRUE(undo->interactable);
    EXPECT_FALSE(FreeDrawGameManager::interactable) << "every stroke needs a fresh press";
    EXPECT_EQ(cursor->transform().localScale(), gm->cursorDefaultSize);
}

// Held still for 1, 6 or 60 frames: a dot with the rounded marker, nothing with the crayon (and
// nothing left to undo).
TEST_F(BoardTest, ATapLeavesADotOnlyWithRoundedEdges) {
    for (int frames : {1, 6, 60}) {
        for (FreeDrawTool* tool : {marker, crayon}) {
            SCOPED_TRACE(tool->name() + " held " + std::to_string(frames));
            events->ToolClickEvent(tool);
            // Clearing the board restarts the numbering, so each round finds its stroke under the
            // name Line0 and an empty history.
            gm->CleanCurrentShapeScreen();
            Step();
            const Vec2 p = Screen(1, 1);
            PressAt(p);
            EXPECT_EQ(cursor->transform().localScale(), gm->cursorClickSize);
            // PressAt has already run one frame, so a tap held for 1 frame needs none here and one
            // held for 60 needs 59.
            Step(frames - 1);
            ReleaseAt(p);
            EXPECT_EQ(cursor->transform().localScale(), gm->cursorDefaultSize);
            if (tool->roundedEdges) {
                engine::LineRenderer* lr = Renderer("Line0");
                ASSERT_NE(lr, nullptr);
                // The dot is a tiny segment from (1, 1) to (0.985, 0.985); two distinct points
                // give the line something to draw, and the round caps make it look like a dot.
                ASSERT_EQ(lr->positionCount(), 2);
                EXPECT_NEAR(lr->GetPosition(0).x, 1, 1e-5);
                EXPECT_NEAR(lr->GetPosition(1).x, 1 - 0.015f, 1e-5);
                EXPECT_NEAR(lr->GetPosition(1).y, 1 - 0.015f, 1e-5);
                EXPECT_EQ(history->GetPoolSize(), 1);
            } else {
                // The extra step lets the pending destruction finish before the objects are
                // counted.
                Step();
                EXPECT_EQ(CountNamed(world(), "Line0"), 0);
                EXPECT_EQ(history->GetPoolSize(), 0);
                EXPECT_EQ(history->pointer, -1);
                // The discarded stroke also gives back its sorting order, so the next one starts
                // from 1 again.
                EXPECT_EQ(contents->currentSortingOrder, 0);
                EXPECT_FALSE(undo->interactable);
            }
        }
    }
}

// The crayon drops taps and the marker keeps them as dots. If the release went by the current
// tool, switching in between would leave a dot here.
TEST_F(BoardTest, ATapIsJudgedByTheToolItStartedWith) {
    events->ToolClickEvent(crayon);
    PressAt(Screen(0, 0));
    events->ToolClickEvent(marker);
    ReleaseAt(Screen(0, 0));
    Step();
    EXPECT_EQ(CountNamed(world(), "Line0"), 0);
    EXPECT_EQ(history->GetPoolSize(), 0);
}

// The button goes down through the input alone, without the two event calls that PressAt makes
// first. The later moves must not start a stroke either.
TEST_F(BoardTest, APressThatDidNotStartOnTheDrawingAreaDrawsNothing) {
    input().MouseDown(0, Screen(0, 0));
    Step();
    for (float x : {0.5f, 1.f, 1.5f}) MoveTo(Screen(x, 0));
    input().MouseUp(0, Screen(1.5f, 0));
    Step();
    EXPECT_EQ(CountNamed(world(), "Line0"), 0);
    EXPECT_EQ(history->GetPoolSize(), 0);
}

TEST_F(BoardTest, ASecondFingerEndsTheStrokeWhereItIs) {
    input().mobile = true;
    events->EnableGameManager();
    input().TouchDown(0, Screen(-2, 0));
    Step();
    for (float x : {-1.f, 0.f}) {
        input().TouchMove(0, Screen(x, 0));
        Step();
    }
    // The count is taken before the second finger arrives, to show that neither its landing nor
    // the moves after it add a point.
    const int drawn = gm->currentLine->GetPointsCount();
    input().TouchDown(1, Screen(2, 2));
    Step();
    // The manager lets go of the line, but the object stays on the board together with its Line
    // component and its history entry.
    EXPECT_FALSE(gm->currentLine);
    input().TouchMove(0, Screen(1, 1));
    input().TouchMove(1, Screen(2.5f, 2.5f));
    Step();
    engine::GameObject* stroke = Find("Line0");
    ASSERT_NE(stroke, nullptr) << "not discarded";
    ASSERT_NE(stroke->GetComponent<Line>(), nullptr) << "not finished either";
    EXPECT_EQ(stroke->GetComponent<Line>()->GetPointsCount(), drawn);
    EXPECT_GT(Renderer("Line0")->positionCount(), 2) << "no dot";
    EXPECT_EQ(cursor->transform().localScale(), gm->cursorClickSize) << "no cursor reset yet";
    EXPECT_EQ(history->GetPoolSize(), 1);
}

TEST_F(BoardTest, TenFingersAtOnceDrawNothing) {
    input().mobile = true;
    events->EnableGameManager();
    // All ten fingers land before the first step, so there is no frame with a single finger that
    // could start a stroke, unlike in the test above.
    for (int f = 0; f < 10; ++f) input().TouchDown(f, Screen(-3 + 0.6f * static_cast<float>(f), 0));
    Step();
    for (int f = 0; f < 10; ++f) input().TouchMove(f, Screen(-3 + 0.6f * static_cast<float>(f), 1));
    Step(5);
    for (int f = 0; f < 10; ++f) input().TouchUp(f, Screen(-3 + 0.6f * static_cast<float>(f), 1));
    Step(2);
    EXPECT_EQ(CountNamed(world(), "Line0"), 0);
    EXPECT_EQ(history->GetPoolSize(), 0);
}

TEST_F(BoardTest, StampsTurnByWholeDegreesFromMinus15To14AboveTheLastPart) {
    contents->lastPartSortingOrder = 10;
    events->ToolClickEvent(stamp);
    std::set<int> angles;
    for (int i = 0; i < 300; ++i) {
        // The positions repeat over a 7 by 5 grid, starting with (-3, -2) for i = 0, which the
        // last two checks look at.
        const Vec2 p = Screen(static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2);
        PressAt(p);
        ReleaseAt(p);
    }
    const auto stamps = Stamps();
    ASSERT_EQ(stamps.size(), 300u);
    for (size_t i = 0; i < stamps.size(); ++i) {
        float z = stamps[i]->transform().localEulerAngles().z;
        // The angle may be reported between 0 and 360, so 345 is turned back into -15 before
        // comparing.
        if (z > 180) z -= 360;
        ASSERT_EQ(z, std::round(z));
        angles.insert(static_cast<int>(std::lround(z)));
        const auto* sr = stamps[i]->GetComponent<engine::SpriteRenderer>();
        // The last part has order 10, so the stamps count up from 11, and the 300th has order 310.
        ASSERT_EQ(sr->sortingOrder, 11 + static_cast<int>(i));
        EXPECT_EQ(sr->sprite, gm->currentToolContent->gameObject().GetComponent<engine::Image>()->sprite);
    }
    // There are 30 possible angles, so with an even spread 300 stamps make it very unlikely that
    // either end is missed.
    EXPECT_EQ(*angles.begin(), -15);
    EXPECT_EQ(*angles.rbegin(), 14);
    EXPECT_EQ(history->GetPoolSize(), 300);
    const Vec3 first = stamps[0]->transform().position();
    EXPECT_NEAR(first.x, -3, 1e-4);
    EXPECT_NEAR(first.y, -2, 1e-4);
}

TEST_F(BoardTest, AStampWhosePictureIsMissingIsNotPlaced) {
    events->ToolClickEvent(stamp);
    // A stamp takes its sprite from the image of the selected content, so clearing that image
    // leaves nothing to place. There must be no empty object and no history entry for it.
    gm->currentToolContent->gameObject().GetComponent<engine::Image>()->sprite = nullptr;
    PressAt(Screen(0, 0));
    ReleaseAt(Screen(0, 0));
    EXPECT_TRUE(Stamps().empty());
    EXPECT_EQ(history->GetPoolSize(), 0);
}

TEST_F(BoardTest, ChoosingAContentMovesTheSharedIndexOnEveryToolIcon) {
    // Despite the variable's name this is index 3, the last of the marker's four contents.
    FreeDrawToolContent* third = marker->contents[3]->gameObject().GetComponent<FreeDrawToolContent>();
    // Kept from before the click, since the hand has no contents and so no picture to compare with
    // later.
    const auto handIcon = hand->gameObject().GetComponent<engine::Image>()->sprite;
    events->ToolContentClickEvent(third);
    EXPECT_EQ(marker->selectedContentIndex, 3);
    EXPECT_EQ(crayon->selectedContentIndex, 0) << "the index is stored on the current tool only";
    auto icon = [](FreeDrawTool* t) { return t->gameObject().GetComponent<engine::Image>()->sprite; };
    auto picture = [](FreeDrawTool* t, int i) {
        return t->contents[static_cast<size_t>(i)]->gameObject().GetComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(icon(marker), picture(marker, 3));
    // Each tool shows its own picture at the shared index. The crayon's icon changes although its
    // stored index stays 0.
    EXPECT_EQ(icon(crayon), picture(crayon, 3));
    EXPECT_EQ(icon(stamp), picture(stamp, 3));
    EXPECT_EQ(icon(hand), handIcon) << "the hand keeps its own icon";
    EXPECT_EQ(gm->currentCursorSprite, picture(marker, 3));

    // The thickness buttons take the color; the chosen one is half transparent.
    const engine::Color c = ContentColor(3);
    // Thickness 0 is the current one from the fixture, so it has alpha 0.5 and the other keeps 1.
    // Blue is expected to be 1 - 0.3 = 0.7 for content 3.
    for (size_t i = 0; i < thicknessImages.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Color got = thicknessImages[i]->color;
        EXPECT_FLOAT_EQ(got.r, c.r);
        EXPECT_FLOAT_EQ(got.b, c.b);
        EXPECT_FLOAT_EQ(got.a, i == 0 ? 0.5f : 1.f);
    }
}

TEST_F(BoardTest, ClearingRemovesEveryStrokeEvenUndoneOnesAndStartsAtLine0) {
    for (float y : {-2.f, 0.f, 2.f}) Stroke(y);
    events->ToolClickEvent(stamp);
    PressAt(Screen(3, 3));
    ReleaseAt(Screen(3, 3));
    // Four elements were added, so the undos hide the stamp first and then Line2. Clearing must
    // reach these two as well as the visible ones.
    events->UndoClickEvent();
    events->UndoClickEvent();  // the stamp and Line2 hidden
    engine::GameObject& yes = world().CreateUIObject("YesButton");
    events->TrashConfirmDialogEvent(&yes);
    Step();
    for (const char* name : {"Line0", "Line1", "Line2", "Stamp"})
        EXPECT_EQ(CountNamed(world(), name), 0) << name;
    EXPECT_EQ(history->GetPoolSize(), 0);
    EXPECT_FALSE(undo->interactable);
    EXPECT_FALSE(redo->interactable);
    EXPECT_EQ(contents->currentSortingOrder, 0);
    EXPECT_TRUE(Logged("Trash Confirm Dialog : Yes button clicked"));

    events->ToolClickEvent(marker);
    Stroke();
    EXPECT_NE(Find("Line0"), nullptr);
    EXPECT_EQ(Renderer("Line0")->sortingOrder, 1);
}

// The fill tool has no contents, and a press with it changes the cursor's size but adds nothing to
// the board or the history.
TEST_F(BoardTest, TheFillToolOnlyGivesPressFeedback) {
    FreeDrawTool& bucket = MakeTool("Bucket", ToolFeature::Fill, 0);
    events->ToolClickEvent(&bucket);
    PressAt(Screen(0, 0));
    EXPECT_EQ(cursor->transform().localScale(), gm->cursorClickSize);
    ReleaseAt(Screen(0, 0));
    EXPECT_EQ(cursor->transform().localScale(), gm->cursorDefaultSize);
    EXPECT_EQ(history->GetPoolSize(), 0);
}

// Thousands of points in one stroke: the polyline is still the full smoothing of every point.
TEST_F(BoardTest, AVeryLongStrokeStaysExact) {
    PressAt(Screen(-4, 0));
    for (int i = 1; i <= 3000; ++i) {
        // The stroke crosses the board from x = -4 to 4 while swinging up and down between -3 and
        // 3 about nine and a half times.
        const float t = static_cast<float>(i) / 3000.f;
        MoveTo(Screen(-4 + 8 * t, 3 * std::sin(t * 60)));
    }
    // Copied before the release, which happens at a different height: the last move ends near y =
    // -0.91 and the button goes up at 0. The polylines can only match if the release adds no
    // point.
    const std::vector<Vec3> points = gm->currentLine->points;
    ReleaseAt(Screen(4, 0));
    BezierPath full;
    full.Interpolate(points, Line::kBezierScale);
    // Makes sure that the comparison below really covers a long stroke and not one thinned to a
    // few points.
    EXPECT_GT(points.size(), 1000u);
    EXPECT_EQ(Renderer("Line0")->positions(), full.GetDrawingPoints2());
}

// Each reference is cleared just before the call that needs it, and that call must log the gap and
// return.
TEST_F(BoardTest, MissingReferencesAreLoggedAndSkipped) {
    gm->toolContentsParent.reset();
    gm->InstantiateToolsContents();
    EXPECT_TRUE(Logged("toolContentsParent is undefined"));
    gm->currentTool.reset();
    gm->LoadCurrentToolContents();
    EXPECT_TRUE(Logged("Current tool is undefined"));
    gm->currentToolContent.reset();
    gm->ChangeThicknessSizeColor();
    EXPECT_TRUE(Logged("currentToolContent is undefined"));
    // Nothing is asserted for the null arguments; the calls and the step after them only have to
    // return without a crash, with no tool selected.
    gm->SelectToolContent(nullptr);
    events->ToolClickEvent(nullptr);
    events->ToolContentClickEvent(nullptr);
    events->ThicknessSizeEvent(nullptr);
    Step();
}

TEST_F(BoardTest, AStampPlaysTheToolsSoundOnceOnAnObjectThatGoesWithTheSound) {
    stamp->audioClip = engine::AudioClip::FromSamples("pop", std::vector<float>(4410), 1, 44100);  // 0.1 s
    events->ToolClickEvent(stamp);
    PressAt(Screen(0, 0));
    ReleaseAt(Screen(0, 0));
    EXPECT_EQ(CountNamed(world(), "one shot audio"), 1);
    // The short clip has run out after these steps, and the object that played it must be gone
    // with it.
    Step(6);
    EXPECT_EQ(CountNamed(world(), "one shot audio"), 0);
    // A final argument of 0 or a null clip creates no object at all, so the count is still zero
    // without another step.
    Doodlery::Utility::CommonUtil::PlayOneShotClipAt(stamp->audioClip, {}, 0);
    Doodlery::Utility::CommonUtil::PlayOneShotClipAt(nullptr, {}, 1);
    EXPECT_EQ(CountNamed(world(), "one shot audio"), 0);
}

// The contents live on an object of their own, so they outlast the manager and can still be
// checked. The step lets the destruction, and the hiding that comes with it, take place.
TEST_F(BoardTest, LeavingTheBoardHidesWhatWasDrawn) {
    Stroke();
    world().Destroy(&gm->gameObject());
    Step();
    EXPECT_FALSE(contents->gameObject().activeSelf());
}

}  // namespace
}  // namespace board_test
