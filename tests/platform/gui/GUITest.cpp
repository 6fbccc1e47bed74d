#include "platform/gui/GUI.h"

#include "platform/render/Texture2D.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A panel in the style of a piano header: one button and one slider, drawn every GUI pass.
class Panel : public Component {
public:
    Rect button{100, 20, 80, 80};
    Rect slider{300, 40, 200, 40};
    float value = 10;
    int clicks = 0;
    std::shared_ptr<Texture2D> key = std::make_shared<Texture2D>(4, 4);
    void OnGUI() override {
        GUI::DrawTexture({0, 0, 50, 50}, key);
        if (GUI::Button(button)) ++clicks;
        value = GUI::HorizontalSlider(slider, value, 5, 20);
    }
};

class GUITest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GUI::Install(world());
        panel = &world().CreateObject("panel").AddComponent<Panel>();
        Step();
    }
    // GUI point (origin top left) to the screen point (origin bottom left) the input layer takes.
    Vec2 Screen(float gx, float gy) { return {gx, static_cast<float>(world().screenHeight()) - gy}; }
    Panel* panel = nullptr;
};

TEST_F(GUITest, ButtonClicksOnlyWhenPressedAndReleasedInside) {
    struct Case {
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {{140, 60}, {140, 60}, 1},   // tap inside
        {{140, 60}, {400, 300}, 0},  // dragged off before release
        {{20, 300}, {140, 60}, 0},   // pressed elsewhere, released inside
        {{100, 20}, {100, 20}, 1},   // top-left corner is inside
        {{180, 100}, {180, 100}, 0}, // far edges are outside
    };
    for (const auto& c : cases) {
        panel->clicks = 0;
        input().MouseDown(0, Screen(c.down.x, c.down.y));
        Step();
        input().MouseUp(0, Screen(c.up.x, c.up.y));
        Step();
        Step();
        EXPECT_EQ(panel->clicks, c.clicks) << c.down.x << "," << c.down.y << " -> " << c.up.x << "," << c.up.y;
    }
}

TEST_F(GUITest, SliderFollowsDragAndStaysInRange) {
    // Thumb is as wide as the track is high (40), so the value spans x = 320 .. 480.
    input().MouseDown(0, Screen(400, 60));
    Step();
    EXPECT_NEAR(panel->value, 12.5f, 1e-4f);
    input().MouseMove(Screen(900, 400));  // far past the right end, off the track
    Step();
    EXPECT_FLOAT_EQ(panel->value, 20.f);
    input().MouseMove(Screen(-50, 60));
    Step();
    EXPECT_FLOAT_EQ(panel->value, 5.f);
    input().MouseUp(0, Screen(-50, 60));
    Step();
    input().MouseMove(Screen(480, 60));  // no longer held: nothing changes
    Step();
    EXPECT_FLOAT_EQ(panel->value, 5.f);
}

TEST_F(GUITest, DrawListHoldsThisPassInCallOrder) {
    Step();
    const auto& cmds = GUI::commands();
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, GUIDrawCommand::Kind::Texture);
    EXPECT_EQ(cmds[0].texture, panel->key);
    Step();
    EXPECT_EQ(GUI::commands().size(), cmds.size());  // cleared each pass, not accumulated
}

}  // namespace

TEST(GUIInstall, ALaterWorldAtTheSameAddressStillGetsItsPass) {
    // Worlds made one after another often reuse the same memory; each must still clear its draw list.
    for (int round = 0; round < 3; ++round) {
        auto w = std::make_unique<World>();
        GUI::Install(*w);
        GUI::Install(*w);  // once per world
        GUI::Label({0, 0, 10, 10}, "left over");
        w->Step();
        EXPECT_TRUE(GUI::commands().empty()) << "round " << round;
    }
}
