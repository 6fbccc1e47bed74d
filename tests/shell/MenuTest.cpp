/*
 * Enters the menu scene and checks its effects on the host record, the canvas, the promotion
 * objects, the music and the active scene. Tests that need a clean start call NewProcess first,
 * then set the config and any stored sound setting before entering the menu. NewProcess resets
 * class-level state, so config values set before it would not last. Handlers are called directly
 * on the menu component rather than through its buttons.
 */
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "shell/Config.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/SoundSwitch.h"
#include "shell/menu.h"
#include "support/FakePromotion.h"

namespace shell_test {
namespace {

using engine::HostCallKind;
using engine::KeyCode;

class MenuTest : public ShellTest {
protected:
    // Looked up anew on each call, because entering the scene again makes another menu. Call it
    // only while the menu scene is loaded, as the result is dereferenced.
    menu& Menu() {
        menu* m = world().FindObjectOfType<menu>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // Goes through the shared instance, which must already exist; the tests here use it only after
    // entering the menu.
    engine::AudioSource& Music() { return *Snapkit::AudioSources::instance->MusicAudioSource(); }
    // Stands in for the promotion controller's objects, which outlive scenes.
    engine::GameObject& FakePromotion(const std::string& name) {
        engine::GameObject& go = world().CreateObject(name);
        // Lets the object survive the scene load when a test creates it before Enter.
        engine::DontDestroyOnLoad(&go);
        return go;
    }
};

TEST_F(MenuTest, AsksForTheChannelOncePerProcessAndLabelsChannelAndVersion) {
    engine::Application::SetVersion("1.2");
    host().SetAnswer("GetChannel", "oppo");
    Enter("menu");
    EXPECT_EQ(Config::sharedConfig->Channel, "oppo");
    EXPECT_EQ(world().Find("VersionChannel")->GetComponent<engine::Text>()->text, "oppo_1.2");

    // A changed answer would show up in the label if the menu asked again. Two more entries leave
    // the count at 1 and the label at the first channel.
    host().SetAnswer("GetChannel", "vivo");
    Enter("menu");
    Enter("menu");
    EXPECT_EQ(host().CountOf("GetChannel"), 1);
    EXPECT_EQ(world().Find("VersionChannel")->GetComponent<engine::Text>()->text, "oppo_1.2");
}

TEST_F(MenuTest, EmptyChannelLabelStartsWithTheUnderscore) {
    Enter("menu");
    EXPECT_EQ(world().Find("VersionChannel")->GetComponent<engine::Text>()->text, "_1.0");
}

TEST_F(MenuTest, HeldBackKeyAsksTheHostToExitOncePerPress) {
    Enter("menu");
    input().KeyDown(KeyCode::Escape);
    // Holding the key for 180 frames must still count as one press.
    Step(180);
    ASSERT_EQ(host().CountOf("DoExit"), 1);
    input().KeyUp(KeyCode::Escape);
    // A frame with the key up separates the two presses.
    Step();
    input().KeyDown(KeyCode::Escape);
    Step(3);
    EXPECT_EQ(host().CountOf("DoExit"), 2);
    for (const auto& call : host().calls())
        if (call.method == "DoExit") {
            EXPECT_EQ(call.kind, HostCallKind::Int);
            EXPECT_EQ(call.arg, 1);
        }
}

TEST_F(MenuTest, NarrowScreensBlendTheCanvasMatchTowardsTheHeight) {
    // The aspect ratios are about 1.11, 1.2, 1.78 and 2.33. Only the first is narrow enough for
    // the menu to change the scene's own match, from 0 to 0.75.
    struct Case {
        int w, h;
        float match;
    };
    // What the menu scene sets: the width below 16:9, the height from there on.
    for (const Case& c : {Case{1000, 900, 0.75f}, Case{1200, 1000, 0}, Case{1280, 720, 1}, Case{1680, 720, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        world().SetScreenSize(c.w, c.h);
        Enter("menu");
        Step(3);
        EXPECT_FLOAT_EQ(world().Find("Canvas")->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight,
                        c.match);
    }
}

TEST_F(MenuTest, OnceConfiguredShowsThePromotionAndTheBannerOnly) {
    for (bool push : {false, true}) {
        SCOPED_TRACE(push);
        NewProcess();
        Config::sharedConfig->isLoadJson = true;
        Config::sharedConfig->isSupportPush = push;
        engine::GameObject& item = FakePromotion("item");
        engine::GameObject& list = FakePromotion("list");
        // Both start hidden, so being active later shows that the menu turned them on.
        item.SetActive(false);
        list.SetActive(false);
        testing_support::UsePromotion(world(), &item, &list);
        host().Clear();

        Enter("menu");
        EXPECT_TRUE(item.activeSelf());
        EXPECT_EQ(list.activeSelf(), push);
        EXPECT_EQ(host().CountOf("AddBanner"), 1);
        EXPECT_EQ(host().CountOf("InitIntAds"), 0);
        EXPECT_FALSE(Logged("读取ADJSON失败"));
        // By 30.1 seconds a second banner request has gone out, but no third one.
        StepSeconds(30.1);
        EXPECT_EQ(host().CountOf("AddBanner"), 2);
    }
}

// Which handlers touch the promotion item and the music, and where each one goes.
TEST_F(MenuTest, ActivityHandlersTouchOnlyWhatTheyShould) {
    struct Case {
        const char* name;
        void (menu::*go)();
        bool push;
        bool muted;
        bool itemShown;
        bool musicPaused;
        const char* scene;
    };
    // Gopaint hides the item only without push support. Goeasypaint and Gopiano pause the music
    // only when it is not muted, and the other handlers leave it running.
    const Case cases[] = {
        {"Gopaint", &menu::Gopaint, false, false, false, false, "SelectAlbum"},
        {"Gopaint push", &menu::Gopaint, true, false, true, false, "SelectAlbum"},
        {"GopaintB", &menu::GopaintB, false, false, true, false, "SelectAlbumB"},
        {"Goabc", &menu::Goabc, false, false, true, false, "Letterpath/Scenes/Main"},
        {"Goeasypaint", &menu::Goeasypaint, false, false, true, true, "FreeDraw/FreeDraw"},
        {"Goeasypaint muted", &menu::Goeasypaint, false, true, true, false, "FreeDraw/FreeDraw"},
        {"Gopiano", &menu::Gopiano, false, false, true, true, "PianoAsset/Scenes/PianoScene"},
        {"Gopiano muted", &menu::Gopiano, false, true, true, false, "PianoAsset/Scenes/PianoScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        Config::sharedConfig->isSupportPush = c.push;
        // The settings store outlives NewProcess, so each row writes its own value; otherwise a
        // muted row would carry over into the next one.
        SoundSwitch::Store(!c.muted);
        Enter("menu");
        engine::GameObject& item = FakePromotion("item");
        testing_support::UsePromotion(world(), &item, nullptr);
        ASSERT_EQ(Music().mute(), c.muted);
        const float before = Music().time();

        (Menu().*c.go)();
        // One frame is enough for the handler's effects to show and for playing music to advance,
        // but not for the scene to change.
        Step();
        EXPECT_EQ(item.activeSelf(), c.itemShown);
        EXPECT_EQ(Music().mute(), c.muted);
        // Muted music keeps running silently; paused music stands still.
        EXPECT_EQ(Music().isPlaying(), !c.musicPaused);
        EXPECT_EQ(Music().time() > before, !c.musicPaused);
        EXPECT_EQ(activeScene(), "menu") << "the load is asynchronous";
        Step(2);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

TEST_F(MenuTest, OpinionPanelOpensAndClosesAndPrivacyGoesToTheHost) {
    Enter("menu");
    menu& m = Menu();
    ASSERT_TRUE(m.opinionPanel);
    EXPECT_FALSE(m.opinionPanel->activeSelf());
    m.BtnOpinion();
    EXPECT_TRUE(m.opinionPanel->activeSelf());
    m.HideOpinionPanel();
    EXPECT_FALSE(m.opinionPanel->activeSelf());

    // Entering the menu has recorded calls of its own, such as GetChannel, which would spoil the
    // exact count below.
    host().Clear();
    m.GoPrivacy();
    ASSERT_EQ(host().calls().size(), 1u);
    EXPECT_EQ(host().calls()[0].method, "GoPrivacy");
    EXPECT_EQ(host().calls()[0].kind, HostCallKind::Plain);
}

}  // namespace
}  // namespace shell_test
