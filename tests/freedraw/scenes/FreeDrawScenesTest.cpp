/*
 * Loads the complete drawing scene into a test world and checks it as a whole: which objects it
 * builds when the pictures are absent, that a mouse stroke ends up in the history, and that the
 * back key leads to the menu. The fixture registers the scenes, loads the board, runs one frame
 * and only then looks up the manager and the event handler that the tests use.
 */
#include <gtest/gtest.h>

#include "freedraw/DrawHistory.h"
#include "freedraw/FreeDrawGameManager.h"
#include "freedraw/FreeDrawTool.h"
#include "freedraw/FreeDrawUIEvents.h"
#include "freedraw/scenes/FreeDrawScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

using namespace Doodlery::Logic;

class FreeDrawSceneTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterFreeDrawScenes();
        world().scenes().LoadNow(kFreeDrawScene);
        Step();
        gm = world().FindObjectOfType<FreeDrawGameManager>();
        events = world().FindObjectOfType<FreeDrawUIEvents>();
    }
    // Gives null both when no object has this name and when the object carries no tool.
    FreeDrawTool* Tool(const char* name) {
        engine::GameObject* go = world().Find(name);
        return go ? go->GetComponent<FreeDrawTool>() : nullptr;
    }
    FreeDrawGameManager* gm = nullptr;
    FreeDrawUIEvents* events = nullptr;
};

// Without the content folder (as here) the pictures are missing: the board still works with its
// drawn colors, and does not offer the stamp and pattern tools it has no pictures for.
TEST_F(FreeDrawSceneTest, TheBoardWorksWithoutItsPictures) {
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(Logged("stamp cat is missing from the content; left out"));
    for (const char* name : {"MarkerTool", "CrayonTool", "HandTool"}) EXPECT_NE(Tool(name), nullptr) << name;
    EXPECT_EQ(Tool("MarkerTool")->contents.size(), 12u);
    EXPECT_EQ(world().Find("StampToolButton"), nullptr) << "hidden";
    EXPECT_EQ(world().Find("BrushToolButton"), nullptr) << "hidden";
    // Marker, crayon and hand: the tools without pictures are left out of the manager's list too,
    // not just hidden on screen.
    EXPECT_EQ(gm->tools.size(), 3u);
    for (const char* name : {"UndoButton", "RedoButton", "TrashButton", "HomeButton", "ResetZoomButton",
                             "YesButton", "NoButton", "whiteArea", "TrashConfirmDialog"}) {
        // Counted over all objects, because a lookup by name returns one object and would not
        // reveal a duplicate.
        int found = 0;
        for (engine::GameObject* go : world().AllObjects()) found += go->name() == name;
        EXPECT_EQ(found, 1) << name;
    }

    events->ToolClickEvent(Tool("MarkerTool"));
    // The tool is chosen and drawing enabled before the mouse goes down, so that the press can
    // begin a stroke.
    events->EnableGameManager();
    input().MouseDown(0, {500, 360});
    Step();
    // Ten moves of 20 pixels, each with its own frame, take the pointer from 500 to 700, where it
    // is released.
    for (int i = 1; i <= 10; ++i) {
        input().MouseMove({500.f + 20 * static_cast<float>(i), 360});
        Step();
    }
    input().MouseUp(0, {700, 360});
    Step();
    EXPECT_NE(world().Find("Line0"), nullptr);
    EXPECT_EQ(world().FindObjectOfType<DrawHistory>()->GetPoolSize(), 1);
}

TEST_F(FreeDrawSceneTest, TheBackKeyReturnsToTheMenu) {
    engine::SceneManager::Register("menu", [](engine::World& w) { w.CreateObject("Menu"); });
    input().KeyDown(engine::KeyCode::Escape);
    Step();
    input().KeyUp(engine::KeyCode::Escape);
    // The key is down for one frame; the frames after it give the scene change time to finish.
    Step(5);
    EXPECT_EQ(world().activeScene().path(), "menu");
}

}  // namespace
