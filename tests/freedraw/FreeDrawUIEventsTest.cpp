/*
 * Calls the board's UI event handlers directly and checks the state they leave behind: the current
 * cursor, thickness and content in the game manager, the static pan and drawing flags, and the
 * size of the undo history. Where an effect shows only in drawing, a test follows the handler with
 * a stroke or raw mouse input. The flags are static and outlast a single call, so the order of the
 * events within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "freedraw/FreeDrawCameraDrag.h"
#include "freedraw/FreeDrawConfirmDialog.h"
#include "platform/core/SceneManager.h"

namespace board_test {
namespace {

TEST_F(BoardTest, ChoosingTheHandStartsThePanAndAnyOtherToolStopsIt) {
    events->ToolClickEvent(hand);
    EXPECT_TRUE(FreeDrawCameraDrag::isRunning);
    EXPECT_EQ(gm->currentCursorSprite, hand->gameObject().GetComponent<engine::Image>()->sprite);
    // The pan is already running here, so marker checks a running pan being stopped, stamp one
    // that stays stopped, hand a restart and crayon a second stop.
    for (FreeDrawTool* tool : {marker, stamp, hand, crayon}) {
        events->ToolClickEvent(tool);
        EXPECT_EQ(FreeDrawCameraDrag::isRunning, tool == hand) << tool->name();
    }
    // Drawing with the hand leaves nothing.
    events->ToolClickEvent(hand);
    Stroke();
    EXPECT_EQ(history->GetPoolSize(), 0);
}

TEST_F(BoardTest, ThicknessChangesOnlyWhileALineToolIsCurrent) {
    for (FreeDrawTool* tool : {stamp, hand, marker}) {
        SCOPED_TRACE(tool->name());
        events->ToolClickEvent(tool);
        // Set directly for each tool, so that a change let through for one tool cannot carry over
        // into the check of the next.
        gm->currentThickness = thicknesses[0];
        events->ThicknessSizeEvent(thicknesses[1]);
        EXPECT_EQ(gm->currentThickness.get(), tool == marker ? thicknesses[1] : thicknesses[0]);
    }
    // The marker came last in the loop and is still current, so this stroke makes a line with the
    // thickness just chosen.
    Stroke();
    EXPECT_FLOAT_EQ(Renderer("Line0")->startWidth, 0.3f);
}

TEST_F(BoardTest, AToolWhoseIndexIsPastItsContentsKeepsTheContentUnlessItCarriesItsOwn) {
    FreeDrawToolContent* before = gm->currentToolContent.get();
    stamp->selectedContentIndex = 9;
    events->ToolClickEvent(stamp);
    EXPECT_EQ(gm->currentToolContent.get(), before);

    auto& own = hand->gameObject().AddComponent<FreeDrawToolContent>();
    hand->useAsToolContent = true;
    events->ToolClickEvent(hand);
    EXPECT_EQ(gm->currentToolContent.get(), &own);
}

TEST_F(BoardTest, RedoBlocksDrawingUntilTheNextPressAndUndoDoesNot) {
    Stroke();
    // Undo should leave the flag as it finds it, so the flag has to be true beforehand.
    events->EnableGameManager();
    events->UndoClickEvent();
    EXPECT_TRUE(FreeDrawGameManager::interactable);
    events->RedoClickEvent();
    EXPECT_FALSE(FreeDrawGameManager::interactable);
    // The mouse goes down and up here with no press event sent to the drawing area. The pool holds
    // the redone stroke and must stay at 1.
    input().MouseDown(0, Screen(0, 2));
    Step();
    input().MouseUp(0, Screen(0, 2));
    Step();
    EXPECT_EQ(history->GetPoolSize(), 1) << "no stroke without a fresh press on the drawing area";
    Stroke(2);
    EXPECT_EQ(history->GetPoolSize(), 2);
}

TEST_F(BoardTest, TheTrashDialogBlocksDrawingAndEitherAnswerEnablesItAgain) {
    engine::GameObject& dialogObj = world().CreateUIObject("TrashConfirmDialog");
    auto& dialog = dialogObj.AddComponent<FreeDrawConfirmDialog>();
    dialogObj.AddComponent<engine::Animator>();
    engine::GameObject& no = world().CreateUIObject("NoButton", &dialogObj.transform());
    Step();
    Stroke();

    // Opening it while a press on the drawing area is still down leaves the flag alone.
    events->EnableGameManager();
    events->OnDrawAreaClickDown();
    events->ShowTrashConfirmDialog();
    EXPECT_TRUE(FreeDrawGameManager::interactable);
    // The press has to end first: the same call that left the flag alone above must clear it now.
    events->OnDrawAreaClickUp();

    events->ShowTrashConfirmDialog();
    EXPECT_TRUE(dialog.visible);
    EXPECT_FALSE(FreeDrawGameManager::interactable);
    events->TrashConfirmDialogEvent(&no);
    EXPECT_FALSE(dialog.visible);
    EXPECT_TRUE(FreeDrawGameManager::interactable);
    EXPECT_TRUE(Logged("Trash Confirm Dialog : No button clicked"));
    EXPECT_NE(Find("Line0"), nullptr) << "No keeps the drawing";
    // A null button must be tolerated; getting past this call is the whole check.
    events->TrashConfirmDialogEvent(nullptr);
}

TEST_F(BoardTest, HomeLoadsTheMenuOnceHoweverOftenItIsTapped) {
    int menus = 0;
    engine::SceneManager::Register("menu", [&menus](engine::World&) { ++menus; });
    // Both taps arrive before a frame has run, and the five frames that follow give a second load
    // time to show up in the count.
    events->LoadMenuScene();
    events->LoadMenuScene();
    Step(5);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(world().activeScene().path(), "menu");
}

}  // namespace
}  // namespace board_test
