/*
 * Presses the back key or calls the button handlers in real scenes and checks where each one
 * leads: to another scene, to the host as DoExit, out of the application or nowhere. One press
 * counts once however long it is held, and a key that is already down when a scene starts has to
 * be released first. Several tests also follow the Snapkit music, whose source lives on across
 * scene changes, to see whether it is playing after the way back.
 */
#include <string>

#include "ShellFixture.h"
#include "platform/core/SceneManager.h"
#include "shell/EscapeEvent.h"
#include "shell/MainMenu.h"
#include "shell/Snapkit/Config.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/SoundSwitch.h"
#include "shell/back.h"
#include "shell/menu.h"

namespace shell_test {
namespace {

using engine::KeyCode;

class BackNavigationTest : public ShellTest {
protected:
    // A scene whose back key loads itself again, counting how often it is built.
    void LoadCountingScene(const std::string& name, std::string target) {
        builds = 0;
        // The target is captured by value because the builder runs again on later loads, when this
        // function has long returned.
        LoadScene(name, [this, target](engine::World& w) {
            ++builds;
            w.CreateObject("escape").AddComponent<EscapeEvent>().sceneName = target;
        });
        Step();
        // The first load has itself raised the count, so it is cleared again and from here on
        // shows loads caused by the key alone.
        builds = 0;
    }
    int builds = 0;
};

TEST_F(BackNavigationTest, EscapeEventLoadsItsSceneAsynchronouslyOncePerPress) {
    LoadCountingScene("EscapeLoop", "EscapeLoop");
    input().KeyDown(KeyCode::Escape);
    Step();
    EXPECT_EQ(builds, 0) << "asynchronous: not in the frame of the press";
    // The key stays down for all 120 frames. As the scene loads itself, a reader that looked at
    // the held key would build it over and over.
    Step(120);
    EXPECT_EQ(builds, 1);
    input().KeyUp(KeyCode::Escape);
    Step();
    input().KeyDown(KeyCode::Escape);
    Step(5);
    EXPECT_EQ(builds, 2);
}

TEST_F(BackNavigationTest, EscapeEventWithoutSceneDoesNothingAndCanLeaveTheApp) {
    LoadCountingScene("EscapeNowhere", "");
    input().KeyDown(KeyCode::Escape);
    Step(5);
    EXPECT_EQ(builds, 0);
    EXPECT_FALSE(world().quitRequested());
    // An empty scene name is a permitted setting, so it must not be reported as a failed load.
    EXPECT_TRUE(Complaints().empty());

    world().FindObjectOfType<EscapeEvent>()->leaveTheApplication = true;
    // The key is released for a frame first, since the press above has been used and holding on
    // would not count as a new one.
    input().KeyUp(KeyCode::Escape);
    Step();
    input().KeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(world().quitRequested());
}

// Every activity the menu opens, through its own menu handler, as a child reaches it.
struct Activity {
    const char* scene;
    // A pointer to the handler, so the test can call it on the menu object found in the running
    // scene.
    void (menu::*open)();
    bool pausesMusic;
};
constexpr Activity kActivities[] = {
    {"SelectAlbum", &menu::Gopaint, false},
    {"SelectAlbumB", &menu::GopaintB, false},
    {"FreeDraw/FreeDraw", &menu::Goeasypaint, true},
    {"PianoAsset/Scenes/PianoScene", &menu::Gopiano, true},
    {"Letterpath/Scenes/Main", &menu::Goabc, false},
};

TEST_F(BackNavigationTest, ABackKeyPressOfAnyLengthGoesUpOneLevelAndOnlyTheMenuHandsItToTheHost) {
    for (const Activity& a : kActivities)
        for (int frames : {1, 6, 60}) {
            SCOPED_TRACE(std::string(a.scene) + ", held " + std::to_string(frames) + " frames");
            NewProcess();
            // Forgets the host calls made so far, so the DoExit counts below belong to this case.
            host().Clear();
            SoundSwitch::Store(true);
            Enter("menu");
            (world().FindObjectOfType<menu>()->*a.open)();
            Step(10);
            ASSERT_EQ(activeScene(), a.scene);
            engine::AudioSource& music = *Snapkit::AudioSources::instance->MusicAudioSource();
            EXPECT_EQ(music.isPlaying(), !a.pausesMusic);

            input().KeyDown(KeyCode::Escape);
            Step(frames);
            input().KeyUp(KeyCode::Escape);
            Step(30);
            EXPECT_EQ(activeScene(), "menu");
            // With 60 frames the key is still down when the menu appears. The menu must not take
            // the rest of that press as one of its own.
            EXPECT_EQ(host().CountOf("DoExit"), 0) << "an ordinary press never leaves the app";
            EXPECT_TRUE(music.isPlaying()) << "the back key leaves the music as the back button does";

            // On the menu the same press goes to the host, once.
            input().KeyDown(KeyCode::Escape);
            Step(frames);
            input().KeyUp(KeyCode::Escape);
            Step(3);
            EXPECT_EQ(host().CountOf("DoExit"), 1);
            EXPECT_EQ(activeScene(), "menu");
        }
}

TEST_F(BackNavigationTest, ABackKeyAlreadyDownWhenAReaderStartsCountsAfterItsRelease) {
    Enter("menu");
    input().KeyDown(KeyCode::Escape);
    Step();
    // The first press has been delivered once. The count must stay at 1 through the second entry
    // and reach 2 after the release and new press.
    ASSERT_EQ(host().CountOf("DoExit"), 1);
    // The menu is entered again with the key still held: nothing until it is let go and pressed.
    Enter("menu");
    Step(30);
    EXPECT_EQ(host().CountOf("DoExit"), 1);
    input().KeyUp(KeyCode::Escape);
    Step();
    input().KeyDown(KeyCode::Escape);
    Step();
    EXPECT_EQ(host().CountOf("DoExit"), 2);
}

TEST_F(BackNavigationTest, BackButtonReplaysTheMusicUnlessMutedAndLoadsTheMenu) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        NewProcess();
        SoundSwitch::Store(!muted);
        Enter("menu");
        Step(30);
        engine::AudioSource& music = *Snapkit::AudioSources::instance->MusicAudioSource();
        // Paused by hand to stand for an activity that silences the music. The back button must
        // then start it again, except when the switch is off.
        music.Pause();
        Enter("PianoAsset/Scenes/PianoScene");
        world().FindObjectOfType<back>()->LoadMenuScene();
        Step();
        EXPECT_EQ(activeScene(), "menu");
        EXPECT_EQ(music.isPlaying(), !muted);
    }
}

TEST_F(BackNavigationTest, PuzzleModeButtonsSetTheModeAndOpenTheirThemeScreenAfterAPause) {
    struct Case {
        int play;
        GameMode mode;
        const char* scene;  // after the pause
    };
    const Case cases[] = {
        {1, GameMode::ColorBlock, "ThemeSelectClassic"},
        {2, GameMode::Classic, "ThemeSelect"},
        {3, GameMode::Sticker, "menu"},
        {4, GameMode::Tangram, "menu"},
        {0, GameMode::Classic, "ThemeSelect"},  // unknown buttons keep the mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        // Gives each case the starting mode again. For button 0 this is what makes Classic the
        // expected result, as that button leaves the mode alone.
        NewProcess();
        SoundSwitch::Store(true);
        Enter("menu");
        engine::AudioSource& effects = *Snapkit::AudioSources::instance->SFXAudioSource();
        world().FindObjectOfType<MainMenu>()->ChoseNextScene(c.play);
        EXPECT_EQ(Snapkit::Config::sharedConfig.GameMode, c.mode);
        EXPECT_TRUE(effects.isPlaying()) << "button sound";
        // The scene change has to fall between 0.45 and 0.55 s after the call, whereas the mode
        // and the button sound are there at once.
        StepSeconds(0.45);
        EXPECT_EQ(activeScene(), "menu");
        StepSeconds(0.1);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

}  // namespace
}  // namespace shell_test
