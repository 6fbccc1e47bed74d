#include <string>

#include "ShellFixture.h"
#include "platform/core/SceneManager.h"
#include "shell/EscapeEvent.h"
#include "shell/MainMenu.h"
#include "shell/Snapkit/Config.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/SoundSwitch.h"
#include "shell/back.h"

namespace shell_test {
namespace {

using engine::KeyCode;

class BackNavigationTest : public ShellTest {
protected:
    // A scene whose back key loads itself again, counting how often it is built.
    void LoadCountingScene(const std::string& name, std::string target) {
        builds = 0;
        LoadScene(name, [this, target](engine::World& w) {
            ++builds;
            w.CreateObject("escape").AddComponent<EscapeEvent>().sceneName = target;
        });
        Step();
        builds = 0;
    }
    int builds = 0;
};

TEST_F(BackNavigationTest, EscapeEventLoadsItsSceneAsynchronouslyOncePerPress) {
    LoadCountingScene("EscapeLoop", "EscapeLoop");
    input().KeyDown(KeyCode::Escape);
    Step();
    EXPECT_EQ(builds, 0) << "asynchronous: not in the frame of the press";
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
    EXPECT_TRUE(Complaints().empty());

    world().FindObjectOfType<EscapeEvent>()->leaveTheApplication = true;
    input().KeyUp(KeyCode::Escape);
    Step();
    input().KeyDown(KeyCode::Escape);
    Step();
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(BackNavigationTest, BackButtonReplaysTheMusicUnlessMutedAndLoadsTheMenu) {
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        NewProcess();
        SoundSwitch::Store(!muted);
        Enter("menu");
        Step(30);
        engine::AudioSource& music = *Snapkit::AudioSources::instance->MusicAudioSource();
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
        NewProcess();
        SoundSwitch::Store(true);
        Enter("menu");
        engine::AudioSource& effects = *Snapkit::AudioSources::instance->SFXAudioSource();
        world().FindObjectOfType<MainMenu>()->ChoseNextScene(c.play);
        EXPECT_EQ(Snapkit::Config::sharedConfig.GameMode, c.mode);
        EXPECT_TRUE(effects.isPlaying()) << "button sound";
        StepSeconds(0.45);
        EXPECT_EQ(activeScene(), "menu");
        StepSeconds(0.1);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

}  // namespace
}  // namespace shell_test
