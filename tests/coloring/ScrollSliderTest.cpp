/*
 * Tests a paged, horizontally scrolling table by building a real canvas in a test world and
 * driving it by direct calls, arrow keys and touches. SetUp registers the page and indicator
 * templates; a test then calls Build, which wires a table to a new slider and runs one frame, and
 * only after that are the fixture's pointers usable. Results are read from the content's position,
 * the label, the buttons, the indicators and the messages collected by the receiver. The swipe
 * tests add finger movement on top of the same fixture. Tests that build several tables destroy
 * each one before the next, because they share one world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "coloring/Group.h"
#include "coloring/Pointer.h"
#include "coloring/ScrollSlider.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using Tintery::Group;
using Tintery::Pointer;
using Tintery::ScrollSlider;

// Records the page-change messages sent to its object.
class MessageLog : public engine::Component, public Tintery::IScrollSliderMessageReceiver {
public:
    // Kept in order of arrival, so back() is the latest page change and an empty vector means that
    // nothing was reported.
    std::vector<std::pair<std::string, int>> messages;
    void OnScrollSliderMessage(const std::string& operation, int groupIndex) override {
        messages.emplace_back(operation, groupIndex);
    }
};

// An album table: a screen canvas with a scroll view over a row of pages of two tiles each, page
// indicators, next and previous buttons and the page label, as the table builder makes them.
class ScrollSliderTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::EventSystem::Install(world());
        // Two tiles match the 2 that Build passes to CreateGroup. They are also the children whose
        // active state ChildrenActive reads, so a page template without children would break that
        // helper.
        engine::Resources::RegisterTemplate("test/Page", [](engine::World& w) {
            GameObject& page = w.CreateUIObject("Page");
            page.AddComponent<engine::GridLayoutGroup>();
            for (int i = 0; i < 2; ++i) w.CreateUIObject("Tile", &page.transform());
            return &page;
        });
        engine::Resources::RegisterTemplate("test/Pointer", [](engine::World& w) {
            GameObject& p = w.CreateUIObject("Indicator");
            p.AddComponent<engine::Image>();
            p.AddComponent<engine::Button>();
            return &p;
        });
        GameObject& cam = world().CreateObject("MainCamera");
        cam.setTag("MainCamera");
        cam.AddComponent<engine::Camera>();
    }

    // Builds the table with `pages` pages; `preset` is the page asked for before the first frame.
    void Build(int pages, int preset = 0, bool loop = true) {
        // The order matters: the canvas is laid out at the current screen size first, so that the
        // view's anchors have a real rectangle to resolve against. On a 1280 pixel wide screen the
        // anchors 0.1 and 0.9 give a view 1024 wide.
        GameObject& canvas = world().CreateUIObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Canvas::ForceUpdateCanvases(world());

        view = &world().CreateUIObject("ScrollView", &canvas.transform());
        auto* viewRect = view->rectTransform();
        viewRect->anchorMin = {0.1f, 0.25f};
        viewRect->anchorMax = {0.9f, 0.75f};
        viewRect->sizeDelta = {0, 0};
        view->AddComponent<engine::Image>();  // catches the pointer
        scroll = &view->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;

        GameObject& contentObj = world().CreateUIObject("Content", &viewRect->transform());
        content = contentObj.rectTransform();
        content->anchorMin = {0, 0};  // as tall as the view, pages side by side from its left edge
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {100, 0};
        auto& pageGrid = contentObj.AddComponent<engine::GridLayoutGroup>();
        pageGrid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        pageGrid.constraintCount = 1;
        scroll->content = content;

        GameObject& strip = world().CreateUIObject("Pointers", &canvas.transform());
        // The fixed width is what the indicator cell size is checked against: 500 * 0.036 = 18.
        strip.rectTransform()->sizeDelta = {500, 20};
        auto& stripGrid = strip.AddComponent<engine::GridLayoutGroup>();

        const engine::Template pageTemplate = engine::Resources::GetTemplate("test/Page");
        const engine::Template pointerTemplate = engine::Resources::GetTemplate("test/Pointer");
        for (int i = 0; i < pages; ++i) {
            // The page has to exist before its indicator, because CreatePointer takes the page and
            // ties the indicator to that page's Group.
            GameObject* page = Group::CreateGroup(pageTemplate, content, i, 2);
            Pointer::CreatePointer(i, page, pointerTemplate, &strip.transform());
        }

        next = &world().CreateUIObject("NextButton", &canvas.transform());
        next->AddComponent<engine::Button>();
        previous = &world().CreateUIObject("PreviousButton", &canvas.transform());
        previous->AddComponent<engine::Button>();
        label = &world().CreateUIObject("Label", &canvas.transform()).AddComponent<engine::Text>();
        // The label is a later sibling than the view, so as a raycast target it could lie on top
        // and take the touch meant for the scroll view.
        label->raycastTarget = false;
        receiver = &world().CreateObject("Table").AddComponent<MessageLog>();

        slider = &view->AddComponent<ScrollSlider>();
        slider->groupsGridLayout = &pageGrid;
        slider->scrollContent = content;
        slider->pointersGridLayout = &stripGrid;
        slider->nextButton = &next->transform();
        slider->previousButton = &previous->transform();
        slider->currentGroupText = label;
        // Two separate sprites, so comparing the pointers shows which of them an indicator uses.
        slider->pointerEnabled = std::make_shared<engine::Sprite>();
        slider->pointerDisabled = std::make_shared<engine::Sprite>();
        slider->callBackHolder = &receiver->transform();
        slider->loop = loop;
        // Set before the Step below, so the slider's first frame already sees the wanted page
        // along with all its references.
        slider->currentGroupIndex = preset;
        Step();
    }

    // Read from the live rectangle on each call, so PageX follows a change of screen size as well.
    float ViewWidth() const { return view->rectTransform()->rect().width; }
    // Content position that centres page i: pages are a view wide with 0.3 of a view between them.
    float PageX(int i) const { return -static_cast<float>(i) * ViewWidth() * 1.3f; }
    bool NextEnabled() const { return next->GetComponent<engine::Button>()->interactable; }
    bool PreviousEnabled() const { return previous->GetComponent<engine::Button>()->interactable; }
    // Looks at the first tile only and takes it as standing for the whole page. The page object
    // itself is not examined.
    bool ChildrenActive(int page) const {
        GameObject& g = slider->groups[page]->transform().GetChild(0)->gameObject();
        return g.activeSelf();
    }
    // Glides to the page it aims at.
    void Settle() { Step(120); }

    // The world owns these objects. Each Build overwrites the pointers, and after a test destroys
    // the canvas and the receiver they must not be used until the next Build.
    GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    GameObject* next = nullptr;
    GameObject* previous = nullptr;
    engine::Text* label = nullptr;
    MessageLog* receiver = nullptr;
    ScrollSlider* slider = nullptr;
};

TEST_F(ScrollSliderTest, PagesAndIndicatorsAreNamedInPageOrderAndSizedToTheView) {
    Build(10);
    ASSERT_EQ(slider->groups.size(), 10u);
    ASSERT_EQ(slider->pointers.size(), 10u);
    EXPECT_EQ(slider->groups[0]->name(), "Group-01");
    EXPECT_EQ(slider->groups[9]->name(), "Group-10");
    EXPECT_EQ(slider->pointers[9]->name(), "Pointer-10");
    // Index counts from 0 while the names count from 1 with two digits, so index 9 belongs to
    // "Group-10".
    EXPECT_EQ(slider->groups[9]->GetComponent<Group>()->Index, 9);
    EXPECT_EQ(slider->groups[3]->GetComponent<engine::GridLayoutGroup>()->constraintCount, 2);
    EXPECT_EQ(slider->pointers[4]->GetComponent<Pointer>()->group.get(),
              slider->groups[4]->GetComponent<Group>());
    EXPECT_FLOAT_EQ(slider->groupsGridLayout->cellSize.x, ViewWidth());
    EXPECT_FLOAT_EQ(slider->groupsGridLayout->spacing.x, ViewWidth() * 0.3f);
    EXPECT_FLOAT_EQ(slider->pointersGridLayout->cellSize.x, 500 * 0.036f);
}

TEST_F(ScrollSliderTest, PresetPageIsShownAtOnceAndReported) {
    Build(10, 4);
    // No Settle here: a preset page must be in place after the single frame of Build, without a
    // glide. With a view 1024 wide, page 4 lies at -4 * 1024 * 1.3 = -5324.8.
    EXPECT_NEAR(content->anchoredPosition().x, PageX(4), 1e-2);
    EXPECT_FALSE(slider->isLerping);
    EXPECT_EQ(label->text, "5/10");
    ASSERT_FALSE(receiver->messages.empty());
    EXPECT_EQ(receiver->messages.back(), std::make_pair(std::string("OnChangeGroup"), 4));
    // Page 4 sits in the middle of the view.
    EXPECT_NEAR(slider->groups[4]->transform().position().x, view->transform().position().x, 1e-2);
}

// A preset beyond the end is clamped, not wrapped: 7 of 3 pages becomes index 2, although loop is
// on by default.
TEST_F(ScrollSliderTest, PresetPastTheLastPageShowsTheLastPage) {
    Build(3, 7);
    EXPECT_EQ(slider->currentGroupIndex, 2);
    EXPECT_EQ(label->text, "3/3");
    EXPECT_NEAR(content->anchoredPosition().x, PageX(2), 1e-2);
}

TEST_F(ScrollSliderTest, OnlyTheCurrentPageAndItsNeighboursKeepActiveChildren) {
    Build(10);
    // Page 0 has one neighbour, page 1. Looping is on here, yet page 9 must stay inactive, so
    // neighbours do not wrap round the ends.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ChildrenActive(i), i <= 1) << "page " << i;
    slider->currentGroupIndex = 5;
    // Writing the index alone is not enough; this call applies it. No frame runs before the check,
    // so the tiles have to be switched within the call.
    slider->GoToCurrentGroup();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ChildrenActive(i), i >= 4 && i <= 6) << "page " << i;
}

TEST_F(ScrollSliderTest, NextPreviousAndArrowKeysStepWithLoopAndTheLabelFollows) {
    enum class Action { Next, Previous, RightKey, LeftKey };
    struct Case {
        const char* name;
        bool loop;
        int from;
        Action action;
        int to;
        bool nextEnabled, previousEnabled;
    };
    // The button flags depend on the page reached and not on loop: on page 9 next is disabled even
    // when looping is on. The cases call NextGroup and PreviousGroup directly, so a disabled
    // button does not stop the loop from being tested.
    const Case cases[] = {
        {"next in the middle", true, 3, Action::Next, 4, true, true},
        {"next on the last page loops", true, 9, Action::Next, 0, true, false},
        {"previous on the first page loops", true, 0, Action::Previous, 9, false, true},
        {"next on the last page without loop stays", false, 9, Action::Next, 9, false, true},
        {"previous on the first page without loop stays", false, 0, Action::Previous, 0, true, false},
        {"right arrow", true, 8, Action::RightKey, 9, false, true},
        {"left arrow", true, 1, Action::LeftKey, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(10, c.from, c.loop);
        switch (c.action) {
            case Action::Next:
                slider->NextGroup();
                break;
            case Action::Previous:
                slider->PreviousGroup();
                break;
            case Action::RightKey:
                // No key release follows, and the slider must still move by one page only during
                // the 120 frames of Settle.
                input().KeyDown(engine::KeyCode::RightArrow);
                break;
            case Action::LeftKey:
                input().KeyDown(engine::KeyCode::LeftArrow);
                break;
        }
        Settle();
        EXPECT_EQ(slider->currentGroupIndex, c.to);
        EXPECT_EQ(label->text, std::to_string(c.to + 1) + "/10");
        EXPECT_EQ(NextEnabled(), c.nextEnabled);
        EXPECT_EQ(PreviousEnabled(), c.previousEnabled);
        EXPECT_NEAR(content->anchoredPosition().x, PageX(c.to), ScrollSlider::kSnapDistance);
        EXPECT_EQ(receiver->messages.back().second, c.to);
        // Only the current indicator is lit.
        for (int i = 0; i < 10; ++i) {
            const auto* image = slider->pointers[i]->GetComponent<engine::Image>();
            // In the cases that stay where they are, from equals to; this branch comes first, so
            // that indicator is expected to be lit and not dimmed.
            if (i == c.to) {
                EXPECT_FLOAT_EQ(image->color.a, 1.f);
                EXPECT_EQ(image->sprite, slider->pointerEnabled);
            } else if (i == c.from) {
                EXPECT_FLOAT_EQ(image->color.a, 0.3f);
                EXPECT_EQ(image->sprite, slider->pointerDisabled);
            }
        }
        // The root is the canvas, which takes the view, pages, indicators, buttons and label with
        // it. The receiver was created outside the canvas and needs its own call.
        engine::DestroyImmediate(&view->transform().root()->gameObject());
        engine::DestroyImmediate(&receiver->gameObject());
    }
}

TEST_F(ScrollSliderTest, OnePageDisablesBothButtonsAndReadsOneOfOne) {
    Build(1);
    EXPECT_FALSE(NextEnabled());
    EXPECT_FALSE(PreviousEnabled());
    EXPECT_EQ(label->text, "1/1");
    // Looping is on, so with a single page the step must end on the same page 0.
    slider->NextGroup();
    EXPECT_EQ(slider->currentGroupIndex, 0);
}

TEST_F(ScrollSliderTest, NoPagesLogsAWarningAndIgnoresEveryCommand) {
    Build(0);
    EXPECT_TRUE(Logged("No groups found"));
    // With no pages there is no valid index to move to, so each command must return without
    // touching the page lists, leaving the index at 0 and sending no message.
    slider->NextGroup();
    slider->PreviousGroup();
    slider->OnDragEnd();
    slider->GoToCurrentGroup();
    Step();
    EXPECT_EQ(slider->currentGroupIndex, 0);
    EXPECT_TRUE(receiver->messages.empty());
}

// A finger swipe through the event system: `dx` pixels per frame for `frames` frames.
class SwipeTest : public ScrollSliderTest {
protected:
    void Swipe(float dx, int frames) {
        const Vec2 start{640, 360};
        input().TouchDown(0, start);
        Step();
        for (int i = 1; i <= frames; ++i) {
            // Each position is measured from the start and not from the last frame, so the whole
            // swipe covers dx * frames pixels, and the finger lifts exactly where it last moved.
            input().TouchMove(0, start + Vec2{dx * static_cast<float>(i), 0});
            Step();
        }
        input().TouchUp(0, start + Vec2{dx * static_cast<float>(frames), 0});
        Step();
    }
};

TEST_F(SwipeTest, FastSwipeLeftOnTheLastPageLoopsToTheFirst) {
    Build(10, 9);
    // Six frames of 40 pixels make 240, far less than half the 1331.2 between pages at a view
    // width of 1024. The nearest page would still be the old one, so it is the speed that turns
    // the page.
    Swipe(-40, 6);
    EXPECT_EQ(slider->currentGroupIndex, 0);
    Settle();
    EXPECT_NEAR(content->anchoredPosition().x, PageX(0), ScrollSlider::kSnapDistance);
}

TEST_F(SwipeTest, FastSwipeRightGoesBackAPage) {
    Build(10, 3);
    Swipe(40, 6);
    // Checked without Settle: the index changes on release, while the content may still be
    // gliding.
    EXPECT_EQ(slider->currentGroupIndex, 2);
}

TEST_F(SwipeTest, SlowDragSettlesOnTheNearestPage) {
    struct Case {
        const char* name;
        float viewsDragged;  // to the left, in view widths
        int expected;
    };
    // Pages are 1.3 view widths apart, so the middle between two lies at 0.65. The drags of 0.75
    // and 0.5 fall on either side of it.
    const Case cases[] = {
        {"past the middle between pages", 0.75f, 1},
        {"short of the middle", 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(10, 0);
        const int frames = 200;
        Swipe(-ViewWidth() * c.viewsDragged / frames, frames);  // ~4 px a frame, well under a flick
        EXPECT_EQ(slider->currentGroupIndex, c.expected);
        Settle();
        EXPECT_NEAR(content->anchoredPosition().x, PageX(c.expected), ScrollSlider::kSnapDistance);
        engine::DestroyImmediate(&view->transform().root()->gameObject());
        engine::DestroyImmediate(&receiver->gameObject());
    }
}

TEST_F(ScrollSliderTest, ResizedWindowResizesPagesAndKeepsTheCurrentPageInView) {
    Build(10, 3);
    world().SetScreenSize(1600, 720);
    Step();
    EXPECT_FLOAT_EQ(slider->groupsGridLayout->cellSize.x, ViewWidth());
    EXPECT_FLOAT_EQ(ViewWidth(), 1600 * 0.8f);
    Settle();
    // PageX now uses the new width, so the target itself has moved: from -3993.6 with a view 1024
    // wide to -4992 with 1280.
    EXPECT_NEAR(content->anchoredPosition().x, PageX(3), ScrollSlider::kSnapDistance);
}

TEST_F(ScrollSliderTest, VeryWideScreenMovesTheViewAndThePreviousButton) {
    // 1600 / 720 is about 2.22 and counts as very wide, while exactly 2.1 does not, so the limit
    // itself is excluded.
    for (auto [width, moved] : {std::pair{1600, true}, std::pair{1512, false}}) {  // 1512 / 720 is 2.1
        SCOPED_TRACE(width);
        // The size is set before Build because the offsets are checked after the slider's first
        // frame.
        world().SetScreenSize(width, 720);
        Build(2);
        EXPECT_EQ(view->rectTransform()->anchoredPosition() == Vec2(26, 0), moved);
        EXPECT_EQ(previous->rectTransform()->anchoredPosition() == Vec2(53, 0), moved);
        engine::DestroyImmediate(&view->transform().root()->gameObject());
        engine::DestroyImmediate(&receiver->gameObject());
    }
}

TEST_F(ScrollSliderTest, IndicatorClickGoesToTheScreenHandlerAndMissingPartsCreateNothing) {
    Build(3);
    Pointer* clicked = nullptr;
    // The handler is static and so shared by all indicators; the Pointer it receives is the only
    // thing that tells which one was clicked.
    Pointer::clickHandler = [&](Pointer& p) { clicked = &p; };
    slider->pointers[2]->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->group->Index, 2);

    const engine::Template pointerTemplate = engine::Resources::GetTemplate("test/Pointer");
    const size_t before = world().FindGameObjectsWithTag("Pointer").size();
    // The three calls leave out one needed part each, in turn the page, the template and the
    // parent, so that each check is exercised on its own.
    Pointer::CreatePointer(3, nullptr, pointerTemplate, &view->transform());
    Pointer::CreatePointer(3, slider->groups[0].get(), engine::Template{}, &view->transform());
    Pointer::CreatePointer(3, slider->groups[0].get(), pointerTemplate, nullptr);
    EXPECT_EQ(world().FindGameObjectsWithTag("Pointer").size(), before);
}

}  // namespace
