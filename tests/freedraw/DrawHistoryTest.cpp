/*
 * Checks the undo history by drawing strokes and stepping back and forth through them. The pool
 * holds the drawn elements in order, and the pointer is the index of the last one shown, or -1
 * when none is. Undo hides an element and lowers the pointer, redo shows it again, and a new
 * element destroys everything above the pointer. The tests also follow the undo and redo buttons,
 * which should be usable only when there is something to undo or redo.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace board_test {
namespace {

// False means either hidden or destroyed, since a Ref turns empty once its object is destroyed.
// Where the difference matters, the tests check the Ref itself.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeSelf();
}

TEST_F(BoardTest, UndoAndRedoWithNothingToDoChangeNothingNotEvenTheButtons) {
    undo->interactable = true;  // a state the history did not set: left alone
    redo->interactable = true;
    history->UnDo();
    history->Redo();
    EXPECT_EQ(history->pointer, -1);
    EXPECT_TRUE(undo->interactable);
    EXPECT_TRUE(redo->interactable);
}

TEST_F(BoardTest, ANewStrokeAfterTwoUndosDestroysWhatCouldHaveBeenRedone) {
    for (float y : {-2.f, 0.f, 2.f}) Stroke(y);
    // The objects are looked up while all are visible, because Find does not return hidden ones.
    // The two that will be destroyed are held by Ref, which can be tested afterwards; a raw
    // pointer could not.
    engine::GameObject* first = Find("Line0");
    engine::Ref<engine::GameObject> second = Find("Line1");
    engine::Ref<engine::GameObject> third = Find("Line2");
    events->UndoClickEvent();
    events->UndoClickEvent();
    // Three strokes put the pointer at 2, and two undos bring it to 0.
    EXPECT_EQ(history->pointer, 0);
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(second));
    EXPECT_FALSE(Shown(third));
    EXPECT_TRUE(undo->interactable);
    EXPECT_TRUE(redo->interactable);

    Stroke(3);
    EXPECT_FALSE(second) << "destroyed";
    EXPECT_FALSE(third) << "destroyed";
    ASSERT_EQ(history->GetPoolSize(), 2);
    EXPECT_EQ(history->pool[0].transform.get(), &first->transform());
    // The numbering of names goes on after the dropped strokes, so the fourth stroke is Line3
    // although it takes index 1 in the pool.
    EXPECT_EQ(history->pool[1].transform.get(), &Find("Line3")->transform());
    EXPECT_EQ(history->pointer, 1);
    EXPECT_TRUE(undo->interactable);
    EXPECT_FALSE(redo->interactable);
}

TEST_F(BoardTest, UndoAllTheWayThenRedoBringsStrokesBackInOrderWithTheirDrawOrder) {
    Stroke(-1);
    Stroke(1);
    events->UndoClickEvent();
    events->UndoClickEvent();
    events->UndoClickEvent();  // nothing more
    EXPECT_EQ(history->pointer, -1);
    EXPECT_FALSE(undo->interactable);
    EXPECT_TRUE(redo->interactable);
    EXPECT_EQ(Find("Line0"), nullptr) << "hidden";

    events->RedoClickEvent();
    EXPECT_NE(Find("Line0"), nullptr);
    EXPECT_EQ(Find("Line1"), nullptr);
    events->RedoClickEvent();
    // The second stroke was drawn with order 2, and hiding and showing it again leaves that
    // unchanged.
    EXPECT_EQ(Renderer("Line1")->sortingOrder, 2);
    EXPECT_FALSE(redo->interactable);
}

// The board's press on a short crayon stroke adds its element (dropping the redo tail) and then
// takes it back at release: the tail is gone for good.
TEST_F(BoardTest, ADiscardedTapStillDropsWhatCouldHaveBeenRedone) {
    events->ToolClickEvent(crayon);
    Stroke(0);
    Stroke(1);
    events->UndoClickEvent();
    // The hidden stroke can only be reached through the pool. One undo of two leaves the pointer
    // at 0, so index 1 is the element that could be redone.
    engine::Ref<engine::GameObject> undone = &history->pool[1].transform->gameObject();
    PressAt(Screen(3, 3));
    ReleaseAt(Screen(3, 3));
    EXPECT_EQ(history->GetPoolSize(), 1);
    EXPECT_EQ(history->pointer, 0);
    EXPECT_FALSE(undone) << "destroyed";
    EXPECT_FALSE(redo->interactable);
}

// With two elements and the pointer at -1, removing one must not lower the pointer to -2. The redo
// then shows the remaining element at index 0, removing that one returns to -1, and a removal from
// the empty pool changes nothing.
TEST_F(BoardTest, RemovingAnUndoneLastElementKeepsThePointerInRange) {
    Stroke(-1);
    Stroke(1);
    events->UndoClickEvent();
    events->UndoClickEvent();
    history->RemoveLastElement();
    EXPECT_EQ(history->pointer, -1);
    history->Redo();
    EXPECT_EQ(history->pointer, 0);
    history->RemoveLastElement();
    EXPECT_EQ(history->pointer, -1);
    EXPECT_EQ(history->GetPoolSize(), 0);
    history->RemoveLastElement();
    EXPECT_EQ(history->pointer, -1);
}

TEST_F(BoardTest, MissingButtonsAreLoggedAndUndoStillWorks) {
    world().Destroy(&undo->gameObject());
    Step();
    history->undoBtn.reset();
    Stroke();
    EXPECT_TRUE(engine::Log::Contains("Undefined Undo/Redo references", engine::LogLevel::Error));
    history->UnDo();
    EXPECT_EQ(Find("Line0"), nullptr);
}

}  // namespace
}  // namespace board_test
