/*
 * Opens and closes the sliding promotion panel and checks where it stands, which entries its slots
 * show and when a press counts. MakeList leaves a closed, filled panel, and Slide presses the
 * handle and waits for the movement and the refill. Opening leaves the slots as they are, while
 * closing moves them on to the next entries, so a full round takes two slides. Where a test has to
 * look at the panel before the next frame, it calls OnPutEvent directly instead of touching the
 * handle.
 */
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "platform/ui/Image.h"
#include "shell/PromotionObjects.h"

namespace promo_test {
namespace {

class PushListTest : public PromoTest {
protected:
    PushList& MakeList(int apps) {
        ServeFeed("oppo", Apps(apps));
        StartController().CreateList(-100, 1);
        Settle();
        return List();
    }
    // Hidden slots are included, so an index means the same slot whether or not it has an entry.
    std::vector<PushItem*> Slots(PushList& list) {
        return list.itemParent->gameObject().GetComponentsInChildren<PushItem>(true);
    }
    // Ids of the shown slots, "-" for a hidden one.
    std::vector<std::string> Shown(PushList& list) {
        std::vector<std::string> out;
        for (PushItem* s : Slots(list)) out.push_back(s->gameObject().activeSelf() ? s->id : "-");
        return out;
    }
    engine::GameObject& Handle(PushList& list) { return list.putImage->gameObject(); }
    // Presses the handle and waits for the slide and any refill.
    void Slide(PushList& list, int held = 1) {
        Press(Handle(list), held);
        ASSERT_TRUE(testing_support::StepUntil(
            world(), [&] { return !list.isMoving; }, 600));
        // A closing goes on to refill the slots after the movement has ended; the handle ignores
        // presses until that is done.
        Settle();
    }
    float X(PushList& list) { return list.transform().localPosition().x; }
    // startPos is the closed position, and the panel opens to the right by exactly its own width.
    float OpenX(PushList& list) { return list.startPos.x + list.gameObject().rectTransform()->rect().width; }
};

TEST_F(PushListTest, EachClosingShowsTheNextEntriesAroundTheFeed) {
    PushList& list = MakeList(5);
    EXPECT_EQ(list.putImage->sprite, list.outSprite);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "b", "c"}));
    const float closed = X(list);
    // For a parent 720 wide, the closed x is -360.
    EXPECT_FLOAT_EQ(closed, -0.5f * Controller().itemParent->rect().width);

    Slide(list);
    EXPECT_FLOAT_EQ(X(list), OpenX(list));
    EXPECT_EQ(list.putImage->sprite, list.inSprite);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "b", "c"}));
    Slide(list);
    EXPECT_FLOAT_EQ(X(list), closed);
    EXPECT_EQ(list.putImage->sprite, list.outSprite);
    // Three slots walk through five entries: starting at 0 they show a, b, c, starting at 3 they
    // show d, e and wrap to a, and starting at 6 % 5 = 1 they show b, c, d.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"d", "e", "a"}));
    Slide(list);
    Slide(list);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"b", "c", "d"}));

    // The slots are taps on their apps once their icons are in.
    for (PushItem* s : Slots(list)) ASSERT_TRUE(s->isCanTouch);
    Slide(list);
    // The slide before this only opened the panel, so slot 1 still holds c from the last refill.
    Press(Slots(list)[1]->gameObject());
    EXPECT_EQ(GoLLKs(), std::vector<std::string>{"c|c name"});
}

TEST_F(PushListTest, SlotsWithoutAnEntryStayHidden) {
    PushList& list = MakeList(2);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "b", "-"}));
    // Four slides make two full rounds and so two refills; the walk around the feed must not
    // repeat "a" in the third slot.
    for (int i = 0; i < 4; ++i) Slide(list);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"a", "b", "-"}));
}

TEST_F(PushListTest, PressesDuringASlideOrBeforeTheSlotsAreFilledAreIgnored) {
    PushList& list = MakeList(3);
    const float closed = X(list);
    // Two presses at once, then another while it moves: one slide out.
    list.OnPutEvent();
    // No frame lies between the two calls, so the first one must block the second right away.
    list.OnPutEvent();
    Step();
    EXPECT_TRUE(list.isMoving);
    Press(Handle(list));
    ASSERT_TRUE(testing_support::StepUntil(
        world(), [&] { return !list.isMoving; }, 600));
    EXPECT_FLOAT_EQ(X(list), OpenX(list));
    // A press that had been queued instead of dropped would send the panel back during these
    // frames.
    Step(30);
    EXPECT_FLOAT_EQ(X(list), OpenX(list));

    // Closing starts the refill; until it is done the handle does nothing.
    Slide(list);
    EXPECT_FLOAT_EQ(X(list), closed);
    // Slide has already waited for its own refill, so Init is called by hand to catch the panel
    // while it is filling.
    list.Init();
    EXPECT_FALSE(list.isLoaded);
    list.OnPutEvent();
    EXPECT_FALSE(list.isMoving);
}

TEST_F(PushListTest, PanelMovesAtMost2000UnitsASecond) {
    PushList& list = MakeList(3);
    const float closed = X(list);
    list.OnPutEvent();
    // The first part of the movement happens inside OnPutEvent itself: 2000 / 60 = 33.3 units, and
    // 66.7 after the next frame.
    EXPECT_NEAR(X(list) - closed, 2000.f / 60, 0.01);
    Step();
    EXPECT_NEAR(X(list) - closed, 2 * 2000.f / 60, 0.01);
}

TEST_F(PushListTest, AHeldPressOpensThePanelOnce) {
    // A finger that counted again on a later frame would turn the panel back, so it would not end
    // at OpenX.
    for (int held : {1, 6, 60}) {
        SCOPED_TRACE(held);
        NewProcess();
        PushList& list = MakeList(3);
        Slide(list, held);
        EXPECT_FLOAT_EQ(X(list), OpenX(list));
    }
}

// Two fingers on two slots at once: each opens its own app.
TEST_F(PushListTest, TwoFingersOnTwoSlots) {
    PushList& list = MakeList(3);
    Slide(list);
    // The slots move with the panel, so the touch points are taken after the slide, halfway
    // between two opposite corners.
    std::vector<engine::Vec2> at;
    for (int i : {0, 2}) {
        engine::Vec3 c[4];
        Slots(list)[static_cast<size_t>(i)]->gameObject().rectTransform()->GetWorldCorners(c);
        at.push_back({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
    input().TouchDown(0, at[0]);
    input().TouchDown(1, at[1]);
    Step(3);
    input().TouchUp(0, at[0]);
    input().TouchUp(1, at[1]);
    Step();
    EXPECT_EQ(GoLLKs(), (std::vector<std::string>{"a|a name", "c|c name"}));
}

// Hidden in the middle of a slide, the panel comes back closed with the next entries.
TEST_F(PushListTest, HiddenDuringASlideComesBackClosedAndRefilled) {
    PushList& list = MakeList(5);
    const float closed = X(list);
    list.OnPutEvent();
    Step();
    PromotionObjects::ShowList(false);
    Step(10);
    PromotionObjects::ShowList(true);
    Settle();
    EXPECT_FALSE(list.isMoving);
    EXPECT_FLOAT_EQ(X(list), closed);
    // The broken-off slide counts as a closing: the slots move on from a, b, c although the panel
    // was hidden on its way out.
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"d", "e", "a"}));
    Slide(list);
    EXPECT_FLOAT_EQ(X(list), OpenX(list));
}

}  // namespace
}  // namespace promo_test
