/*
 * Builds the shell's scenes and works the menu with simulated taps, checking navigation, the
 * opinion panel, the sound setting and the button layout. A tap aims at the middle of a named
 * object and takes a press frame and a release frame. Another object lying on top can block it, so
 * these tests depend on layout as well as on handlers. Scene changes need further frames to
 * finish, so the navigation test steps on after its taps.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/Config.h"
#include "shell/SoundSwitch.h"
#include "shell/menu.h"
#include "shell/scenes/ShellSceneBuilders.h"

namespace shell_test {
namespace {

using engine::Rect;

// The shell's own scenes and the activity stand-ins of the fixture.
const char* const kShellScenes[] = {
    "Splash",
    "menu",
    "SelectAlbum",
    "SelectAlbumB",
    "FreeDraw/FreeDraw",
    "PianoAsset/Scenes/PianoScene",
    "Letterpath/Scenes/Main",
    "ThemeSelect",
    "ThemeSelectClassic",
};

class ShellScenesTest : public ShellTest {
protected:
    // The object's rectangle in screen pixels.
    Rect ScreenRect(const engine::GameObject& go) {
        // Corners 0 and 2 are diagonal opposites, which is enough for an upright rectangle. They
        // are used as pixels without the camera conversion that Tap does, so this suits canvases
        // whose world units are screen pixels.
        engine::Vec3 c[4];
        go.rectTransform()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

TEST_F(ShellScenesTest, EveryShellSceneBuildsAndRunsWithoutComplaintsEvenWithoutItsPictures) {
    for (const char* scene : kShellScenes) {
        SCOPED_TRACE(scene);
        NewProcess();
        ASSERT_TRUE(engine::SceneManager::IsRegistered(scene));
        Enter(scene);
        // Extra frames catch complaints that appear only after the first update.
        Step(5);
        EXPECT_EQ(activeScene(), scene);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        // The first scene is exempt, as it need not offer a button. Converting to std::string
        // makes this compare text, not addresses.
        if (std::string(scene) != kShellFirstScene) {
            EXPECT_FALSE(world().FindObjectsOfType<engine::Button>().empty()) << "something to press";
        }
    }
}

// Each button of the menu goes to its scene, and the back button of that scene comes home.
TEST_F(ShellScenesTest, MenuButtonsLeadToTheirScenesAndBackReturns) {
    struct Case {
        const char* button;
        const char* scene;
    };
    // The last two rows expect the menu itself: those buttons lead to no other scene.
    const Case cases[] = {
        {"ColoringAButton", "SelectAlbum"},
        {"ColoringBButton", "SelectAlbumB"},
        {"FreeDrawButton", "FreeDraw/FreeDraw"},
        {"PianoButton", "PianoAsset/Scenes/PianoScene"},
        {"LettersButton", "Letterpath/Scenes/Main"},
        {"PuzzleMode1", "ThemeSelectClassic"},
        {"PuzzleMode2", "ThemeSelect"},
        {"PuzzleMode3", "menu"},
        {"PuzzleMode4", "menu"},
    };
    Enter("menu");
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        // Leaves time for the load to finish before the active scene is checked.
        StepSeconds(0.6);
        ASSERT_EQ(activeScene(), c.scene);
        if (activeScene() == "menu") continue;
        Tap("BackButton");
        Step();
        EXPECT_EQ(activeScene(), "menu");
        // Gives the new menu another frame before the next row taps one of its buttons.
        Step();
    }
}

TEST_F(ShellScenesTest, MenuTopRowButtonsWork) {
    Enter("menu");
    Step();
    // This pointer stays usable through the test because the menu scene is not left or reloaded.
    engine::GameObject* panel = world().FindObjectOfType<menu>()->opinionPanel.get();
    ASSERT_NE(panel, nullptr);
    Tap("OpinionButton");
    EXPECT_TRUE(panel->activeSelf());
    Tap("PrivacyButton");
    EXPECT_EQ(host().CountOf("GoPrivacy"), 0) << "the open panel covers the menu";
    Tap("CloseButton");
    EXPECT_FALSE(panel->activeSelf());
    Tap("PrivacyButton");
    EXPECT_EQ(host().CountOf("GoPrivacy"), 1);

    Tap("MusicToggle");
    // The fallback of -1 tells a setting that was never written from a stored 0.
    EXPECT_EQ(store().GetInt(SoundSwitch::key, -1), 0);
    Tap("MusicToggle");
    EXPECT_EQ(store().GetInt(SoundSwitch::key, -1), 1);
}

// Pictures first and big, never crowded, all on screen, from 4:3 to 21:9 and on the narrow screens
// the menu adapts to.
TEST_F(ShellScenesTest, MenuButtonsStayBigApartAndOnScreenAtEveryAspect) {
    struct Screen {
        int w, h;
    };
    for (Screen s : {Screen{960, 720}, Screen{1280, 720}, Screen{1680, 720}, Screen{2560, 1080},
                     Screen{1000, 900}, Screen{1200, 1000}, Screen{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        NewProcess();
        world().SetScreenSize(s.w, s.h);
        Enter("menu");
        Step(2);
        // Screen pixels per canvas unit. Dividing by it puts the size and gap limits in canvas
        // units: at a factor of 2, a button of 64 units covers 128 pixels.
        const float unit = world().Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
        std::vector<std::pair<std::string, Rect>> buttons;
        for (engine::Button* b : world().FindObjectsOfType<engine::Button>())
            buttons.emplace_back(b->gameObject().name(), ScreenRect(b->gameObject()));
        // A fixed count keeps a missing button from passing simply because it was never measured.
        ASSERT_EQ(buttons.size(), 14u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            const auto& [name, r] = buttons[i];
            SCOPED_TRACE(name);
            EXPECT_GE(r.width / unit, 64.f);
            EXPECT_GE(r.height / unit, 64.f);
            EXPECT_GE(r.xMin(), 0.f);
            EXPECT_GE(r.yMin(), 0.f);
            EXPECT_LE(r.xMax(), static_cast<float>(s.w));
            EXPECT_LE(r.yMax(), static_cast<float>(s.h));
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Rect& o = buttons[j].second;
                // The gap is the larger of the separations along x and y, and is negative when the
                // two overlap. With x ranges 0 to 100 and 120 to 220 on the same row of height
                // 100, x gives 20 and y gives -100, so the gap is 20.
                const float gap = std::max(std::max(o.xMin() - r.xMax(), r.xMin() - o.xMax()),
                                           std::max(o.yMin() - r.yMax(), r.yMin() - o.yMax()));
                // The small allowance absorbs float rounding from the scaling.
                EXPECT_GE(gap / unit, 12.f - 1e-3f) << "next to " << buttons[j].first;
            }
        }
    }
}

}  // namespace
}  // namespace shell_test
