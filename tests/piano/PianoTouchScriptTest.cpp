/*
 * Plays the piano scene with simulated touches, mouse clicks and keys and checks which keys
 * strike, how loudly and at what rate they sound, and where the keys and controls lie. The fixture
 * registers silent samples and small textures; a test then loads the scene and steps a frame,
 * because hit areas exist once the GUI pass has run. Strikes are read from two arrays of the
 * script: note, which switches between 1 and 2 at a strike, and playedSound, which marks held
 * keys. Helpers turn a key number and a scroll into a screen point, so tests can name keys instead
 * of pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "piano/PianoTouchScript.h"
#include "piano/scenes/PianoScenes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/gui/GUI.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/SettingsStore.h"
#include "shell/Config.h"
#include "shell/Snapkit/AudioSources.h"
#include "support/TestWorld.h"
#include "support/FakePromotion.h"

using namespace engine;

namespace {

// At the default 1280 x 720: header 144 px, keyboard 576 px (black keys in its upper 288 px), and
// ten white keys of 128 px across.
constexpr float kKeyWidth = 128;
// The keyboard runs from GUI y 144 to 720 and splits at 144 + 288 = 432: above that line black
// keys and narrow strips of white keys are hit, below it the full width of the white keys.
constexpr float kUpper = 300;  // GUI y inside the upper half of the keyboard
constexpr float kLower = 600;  // GUI y inside the lower half
// 52 white keys less the 10 in view leave 42 to scroll past, 42 * 128 = 5376 px.
constexpr float kScrollEnd = 42 * kKeyWidth;

// Twenty seconds outlast the frames a test steps after a strike, so isPlaying() tells whether a
// voice was started and not whether its sample has run out.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    constexpr int kRate = 1000;
    return AudioClip::FromSamples(name, std::vector<float>(20 * kRate), 1, kRate);  // 20 s of silence
}

class PianoTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        host_ = std::make_shared<RecordingHost>();
        HostBridge::SetInstance(host_);
        SettingsStore::SetInstance(nullptr);
        AudioSystem::SetBackend(nullptr);
        AudioSystem::Install(world());
        GUI::Install(world());
        // The piano fetches samples and textures by these names when its scene starts, so they are
        // added before a test calls Enter.
        for (const char* name : {"piano/instrument1", "piano/instrument2", "piano/instrument3"})
            Resources::Add<AudioClip>(name, Clip(name));
        for (const char* name : {"white_key", "white_key_down", "black_key", "black_key_down", "header"})
            Resources::Add<Texture2D>(std::string("piano/") + name, std::make_shared<Texture2D>(4, 4, name));
        SceneManager::Register("menu", [](World& w) { w.CreateObject("MenuMarker"); });
        RegisterPianoScenes();
    }
    void TearDown() override {
        TestWorld::TearDown();
        HostBridge::SetInstance(nullptr);
        SettingsStore::SetInstance(nullptr);
    }

    // Loads the piano and runs its first frame, whose GUI pass lays the keys out.
    PianoTouchScript& Enter() {
        world().scenes().LoadNow(kPianoScene);
        Step();
        auto* p = world().FindObjectOfType<PianoTouchScript>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Scrolls and lets the next GUI pass move the keys.
    void ScrollTo(PianoTouchScript& p, float pixels) {
        p.hSliderValue = pixels;
        Step();
    }

    // Input counts y up from the bottom and the GUI down from the top, so GUI y 600 becomes 120.
    // The height is fixed at 720; a test that touches a window of another size gives its point
    // directly.
    static Vec2 Screen(float guiX, float guiY) { return {guiX, 720 - guiY}; }
    // Middle of white key i's lower half, or of black key 52 + k, at scroll s.
    static Vec2 White(int i, float s) {
        // Key 25 at the opening scroll of 2688 gives 25.5 * 128 - 2688 = 576.
        return Screen((static_cast<float>(i) + 0.5f) * kKeyWidth - s, kLower);
    }
    static Vec2 Black(int k, float s) {
        // values1 holds the white key to the left of each black key, and the black key is centred
        // on that key's right edge. For k = 20 that is white key 28: 29 * 128 - 2688 = 1024.
        return Screen(
            static_cast<float>(PianoTouchScript::values1[static_cast<size_t>(k)] + 1) * kKeyWidth - s,
            kUpper);
    }

    void Tap(int finger, Vec2 at) {
        input().TouchDown(finger, at);
        Step();
        input().TouchUp(finger, at);
        // The lifted touch still counts in the first of these frames; the key is let go in the
        // second.
        Step(2);
    }

    // Keys whose voice alternation moved: each was struck an odd number of times.
    static std::set<int> StruckOnce(const PianoTouchScript& p) {
        // note starts at 1, so an even number of strikes looks like none; the set suits tests that
        // strike a key at most once.
        std::set<int> out;
        for (int i = 0; i < PianoTouchScript::kKeys; ++i)
            if (p.note[static_cast<size_t>(i)] == 2) out.insert(i);
        return out;
    }
    static std::set<int> Held(const PianoTouchScript& p) {
        std::set<int> out;
        for (int i = 0; i < PianoTouchScript::kKeys; ++i)
            if (p.playedSound[static_cast<size_t>(i)]) out.insert(i);
        return out;
    }
    // note[key] names the voice for the next strike: 1 for this one, 2 for the other. After the
    // first strike V1 sounds and note is 2.
    static AudioSource& V1(PianoTouchScript& p, int key) { return *p.Sounds1[static_cast<size_t>(key)]; }
    static AudioSource& V2(PianoTouchScript& p, int key) { return *p.Sounds2[static_cast<size_t>(key)]; }

    std::shared_ptr<RecordingHost> host_;
};

TEST_F(PianoTest, SceneStartSetsUpVoicesViewAndHeader) {
    Config::sharedConfig->isSupportPush = true;
    GameObject& item = world().CreateObject("PromoItem");
    GameObject& list = world().CreateObject("PromoList");
    // Enter loads another scene, and these two objects must outlive that load to be checked
    // afterwards.
    world().DontDestroyOnLoad(&item);
    world().DontDestroyOnLoad(&list);
    testing_support::UsePromotion(world(), &item, &list);

    PianoTouchScript& p = Enter();
    EXPECT_EQ(p.yOffset, 144);
    EXPECT_FLOAT_EQ(p.H, 576);
    EXPECT_FLOAT_EQ(p.keys, 10);
    EXPECT_FLOAT_EQ(p.CurrentVol, p.Vol1);
    EXPECT_EQ(p.OctaveOffset, -22);
    // The view opens on white key 21 (A3), and the keyboard fills the screen below the header.
    EXPECT_FLOAT_EQ(p.hSliderValue, 21 * kKeyWidth);
    EXPECT_FLOAT_EQ(p.Rects[21].x, 0);
    EXPECT_FLOAT_EQ(p.Rects[21].y, 144);
    EXPECT_FLOAT_EQ(p.Rects[21].height, 576);
    for (int i = 0; i < PianoTouchScript::kKeys; ++i) {
        ASSERT_TRUE(p.Sounds1[static_cast<size_t>(i)] && p.Sounds2[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(V1(p, i).clip(), p.Instrument1);
        EXPECT_NE(&V1(p, i), &V2(p, i));
    }
    // Two voices for each of 88 keys, and no other source in the world.
    EXPECT_EQ(world().FindObjectsOfType<AudioSource>().size(), 176u);
    EXPECT_EQ(host_->CountOf("DestoryAds"), 1);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_FALSE(list.activeSelf());
}

TEST_F(PianoTest, TouchPointsStrikeTheKeysUnderThem) {
    struct Case {
        const char* what;
        float scroll;
        float x, y;  // GUI pixels
        std::set<int> keys;
    };
    // White key 3 spans x 384 to 512 at scroll 0. In the upper half 3.1 * 128 = 396.8 belongs to
    // black key 53 and 499.2 to 54, while 448 in the lower half is the white key. The cases with
    // an empty set must strike nothing at all.
    const Case cases[] = {
        {"first visible key, lower half", 21 * kKeyWidth, 10, kLower, {21}},
        {"black key 52 on the boundary of white keys 0 and 1", 0, kKeyWidth, kUpper, {52}},
        {"white key 0's own strip", 0, 10, kUpper, {0}},
        {"upper left of white key 3 is black key 53", 0, 3.1f * kKeyWidth, kUpper, {53}},
        {"upper right of white key 3 is black key 54", 0, 3.9f * kKeyWidth, kUpper, {54}},
        {"lower half of white key 3", 0, 3.5f * kKeyWidth, kLower, {3}},
        {"last white key, upper left edge", kScrollEnd, 9 * kKeyWidth + 1, kUpper, {51}},
        {"last white key, upper right edge", kScrollEnd, 10 * kKeyWidth - 1, kUpper, {51}},
        {"header", 21 * kKeyWidth, 640, 20, {}},
        {"header, just above the keys", 21 * kKeyWidth, 300, 143, {}},
        {"left of the window", 21 * kKeyWidth, -40, kLower, {}},
        {"right of the window", 21 * kKeyWidth, 1300, kLower, {}},
        {"below the window", 21 * kKeyWidth, 640, 760, {}},
        {"above the window", 21 * kKeyWidth, 640, -30, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PianoTouchScript& p = Enter();
        ScrollTo(p, c.scroll);
        input().TouchDown(0, Screen(c.x, c.y));
        Step();
        EXPECT_EQ(StruckOnce(p), c.keys);
        EXPECT_EQ(Held(p), c.keys);
        for (int k : c.keys) EXPECT_TRUE(V1(p, k).isPlaying());
        input().TouchUp(0, Screen(c.x, c.y));
        Step();
    }
}

TEST_F(PianoTest, StripsOfKeysWithBlackKeysOnBothSidesLieOffTheKeyboard) {
    PianoTouchScript& p = Enter();
    // Both ends of the scroll range are tried, as a strip moved out of the way must not slide into
    // view.
    for (float scroll : {0.f, kScrollEnd}) {
        ScrollTo(p, scroll);
        for (int i = 0; i < PianoTouchScript::kWhiteKeys; ++i) {
            const Rect& strip = p.topRects[static_cast<size_t>(i)];
            // A negative entry in values2 marks a white key with no upper strip of its own. Its
            // rectangle ends at or before x = 0, where no touch inside the window reaches it.
            if (PianoTouchScript::values2[static_cast<size_t>(i)] < 0)
                EXPECT_LE(strip.x + strip.width, 0) << "white key " << i;
            else
                EXPECT_GE(strip.x, p.Rects[static_cast<size_t>(i)].x) << "white key " << i;
        }
    }
    // The whole upper width of the last key is its own.
    EXPECT_FLOAT_EQ(p.topRects[51].width, kKeyWidth);
    EXPECT_FLOAT_EQ(p.topRects[50].width, kKeyWidth / 2);
}

TEST_F(PianoTest, AMovedDownHeaderShiftsKeysByWholePixels) {
    PianoTouchScript& p = Enter();
    p.movedowntopbar = 25;  // odd: the keyboard halves split at 25 / 2 = 12 whole pixels
    Step();
    EXPECT_FLOAT_EQ(p.RectHead.y, 25);
    EXPECT_FLOAT_EQ(p.Rects[21].y, 169);
    EXPECT_FLOAT_EQ(p.Rects[21].height, 551);
    // The lower half starts at 144 + 288 + 12 = 444 and runs for 720 - 444 = 276 px. With 12.5 in
    // place of 12 the edges would fall between pixels.
    EXPECT_FLOAT_EQ(p.playRects[21].y, 444);
    EXPECT_FLOAT_EQ(p.playRects[21].height, 276);
    EXPECT_FLOAT_EQ(p.playRects[60].y, 169);
    EXPECT_FLOAT_EQ(p.topRects[22].height, 276);
    EXPECT_FLOAT_EQ(p.ControlRects().inst1.y, 61);
    EXPECT_FLOAT_EQ(p.ControlRects().scroll.y, 83);
}

TEST_F(PianoTest, TheBackButtonFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float backX, side;
    };
    // The side is a tenth of the height in whole pixels, so 768 gives 76. The last case pins the
    // limit: with + 60 in place of + 10 its x would be 40.
    const Case cases[] = {
        {1280, 720, 14, 72},     // wide: no correction
        {1024, 768, 3, 76},      // 4:3, below 1.5: + 10
        {1000, 900, 36, 90},     // below 1.2: + 60
        {1200, 1000, -10, 100},  // exactly 1.2 counts as below 1.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        world().SetScreenSize(c.w, c.h);
        PianoTouchScript& p = Enter();
        EXPECT_FLOAT_EQ(p.ControlRects().back.x, c.backX);
        EXPECT_FLOAT_EQ(p.ControlRects().back.width, c.side);
    }
}

TEST_F(PianoTest, AResizedWindowIsFilledAgainFromTheSameKey) {
    PianoTouchScript& p = Enter();
    world().SetScreenSize(1920, 1080);
    Step();
    EXPECT_EQ(p.yOffset, 216);
    // Keys are now 1920 / 10 = 192 px wide. Key 21 starts at 21 * 192 = 4032, so a scroll still at
    // 2688 would leave it at 1344 and not at the edge.
    EXPECT_FLOAT_EQ(p.Rects[21].x, 0);
    EXPECT_FLOAT_EQ(p.Rects[21].width, 192);
    EXPECT_FLOAT_EQ(p.Rects[21].y + p.Rects[21].height, 1080);
    input().TouchDown(0, {192 * 1.5f, 100});
    Step();
    EXPECT_EQ(Held(p), std::set<int>{22});
}

TEST_F(PianoTest, PitchFollowsTheKeyAndTheInstrument) {
    struct Case {
        int instrument;
        int key;
        float rate;
    };
    // A rate is 2 to the power of semitones / 12. For instrument 1 the semitones are the key's
    // pitch value less 22: value 0 gives -22 / 12 and about 0.28, key 52 with value -23 gives -45
    // / 12 and about 0.07. Instrument 3 plays key 71 two semitones above its recorded pitch, at
    // about 1.12.
    const Case cases[] = {
        {1, 27, 1.f},                                   // G4: instrument 1 as recorded
        {1, 14, std::pow(2.f, -22.f / 12)},             // A2, pitch value 0
        {1, 52, std::pow(2.f, (-24.f + 1 - 22) / 12)},  // one semitone above white key 0
        {2, 21, 1.f},                                   // A3: instrument 2 as recorded
        {3, 70, 1.f},                                   // F#4: instrument 3 as recorded
        {3, 71, std::pow(2.f, 2.f / 12)},
    };
    PianoTouchScript& p = Enter();
    const PianoTouchScript::Controls r = p.ControlRects();
    const Rect buttons[] = {r.inst1, r.inst2, r.inst3};
    for (const Case& c : cases) {
        SCOPED_TRACE("instrument " + std::to_string(c.instrument) + ", key " + std::to_string(c.key));
        const Rect& b = buttons[c.instrument - 1];
        const Vec2 at = Screen(b.x + b.width / 2, b.y + b.height / 2);
        input().MouseDown(0, at);
        Step();
        input().MouseUp(0, at);
        Step();
        EXPECT_NEAR(p.PlaybackRate(c.key), c.rate, 1e-5f);
        // The struck voice carries the rate.
        const size_t k = static_cast<size_t>(c.key);
        // Chosen before the strike, because the strike itself switches note to the other voice.
        AudioSource& voice = p.note[k] == 1 ? V1(p, c.key) : V2(p, c.key);
        const bool white = c.key < PianoTouchScript::kWhiteKeys;
        const float x =
            white ? (static_cast<float>(c.key) + 0.5f) * kKeyWidth
                  : static_cast<float>(PianoTouchScript::values1[k - PianoTouchScript::kWhiteKeys] + 1) *
                        kKeyWidth;
        // Puts the key in the middle of the window where the range allows: key 27 at 3520 scrolls
        // to 2880. Key 52 at 128 would need -512, so the scroll stays at 0 and the touch goes to x
        // = 128.
        ScrollTo(p, std::clamp(x - 640, 0.f, kScrollEnd));
        Tap(1, Screen(x - p.hSliderValue, white ? kLower : kUpper));
        EXPECT_NEAR(voice.pitch(), c.rate, 1e-5f);
    }
}

TEST_F(PianoTest, RepeatedStrikesAlternateVoicesAndDropTheOther) {
    PianoTouchScript& p = Enter();
    // sustain is on when the piano starts, so lifting a finger changes no volume here and a drop
    // to 0.1 comes from the next strike.
    p.NoteOffVol = 0.1f;
    const Vec2 key = White(25, p.hSliderValue);
    Tap(0, key);
    EXPECT_TRUE(V1(p, 25).isPlaying());
    EXPECT_FLOAT_EQ(V1(p, 25).volume(), p.Vol1);
    EXPECT_FALSE(V2(p, 25).isPlaying());

    Tap(0, key);
    EXPECT_TRUE(V2(p, 25).isPlaying());
    EXPECT_FLOAT_EQ(V2(p, 25).volume(), p.Vol1);
    EXPECT_TRUE(V1(p, 25).isPlaying());  // rings on under the new note
    EXPECT_FLOAT_EQ(V1(p, 25).volume(), 0.1f);

    const float v1Before = V1(p, 25).time();
    Tap(0, key);
    EXPECT_LT(V1(p, 25).time(), v1Before);  // started again from the beginning
    EXPECT_FLOAT_EQ(V1(p, 25).volume(), p.Vol1);
    EXPECT_FLOAT_EQ(V2(p, 25).volume(), 0.1f);
    EXPECT_EQ(p.note[25], 2);
}

TEST_F(PianoTest, ANewFingerRestrikesAHeldKeyButASlidingOneDoesNot) {
    PianoTouchScript& p = Enter();
    const float s = p.hSliderValue;
    input().TouchDown(0, White(25, s));
    input().TouchDown(2, White(24, s));
    Step();
    ASSERT_EQ(Held(p), (std::set<int>{24, 25}));
    ASSERT_EQ(p.note[25], 2);
    // Slots past the touches repeat touch 0.
    EXPECT_EQ(p.fingerPos[1], Vec2(White(24, s).x, kLower));
    // Slots follow the order of the touches, not the finger numbers: finger 2 is the second touch
    // and fills slot 1, while slot 2 has no touch of its own. The positions are in GUI pixels, so
    // y is 600 for an input at 120.
    for (size_t f : {0u, 2u, 9u}) EXPECT_EQ(p.fingerPos[f], Vec2(White(25, s).x, kLower)) << f;

    input().TouchDown(1, White(25, s) + Vec2{10, 0});  // a second finger lands on held key 25
    Step();
    EXPECT_EQ(p.note[25], 1);
    EXPECT_TRUE(V2(p, 25).isPlaying());

    Step(3);
    const float ringing = V2(p, 25).time();
    input().TouchMove(2, White(25, s) - Vec2{10, 0});  // finger 2 slides onto it
    Step();
    EXPECT_EQ(p.note[25], 1);
    EXPECT_GT(V2(p, 25).time(), ringing);  // not restarted
    EXPECT_EQ(Held(p), (std::set<int>{25}));
}

TEST_F(PianoTest, SlidingWithoutSustainStrikesTheNewKeyAndReleasesTheOldInOneFrame) {
    PianoTouchScript& p = Enter();
    p.sustain = false;
    p.NoteOffVol = 0.05f;
    // The view opens on key 21 with key 20 off its left side; at this scroll their middles lie at
    // x 704 and 832.
    ScrollTo(p, 15 * kKeyWidth);
    input().TouchDown(0, White(20, p.hSliderValue));
    Step();
    ASSERT_EQ(Held(p), std::set<int>{20});
    input().TouchMove(0, White(21, p.hSliderValue));
    Step();
    EXPECT_EQ(Held(p), std::set<int>{21});
    EXPECT_TRUE(V1(p, 21).isPlaying());
    EXPECT_FLOAT_EQ(V1(p, 21).volume(), p.Vol1);
    EXPECT_FLOAT_EQ(V1(p, 20).volume(), 0.05f);
}

TEST_F(PianoTest, LiftingTheLastFingerDropsEveryVoiceOnlyWithoutSustain) {
    for (bool sustain : {false, true}) {
        SCOPED_TRACE(sustain ? "sustain" : "no sustain");
        PianoTouchScript& p = Enter();
        p.sustain = sustain;
        p.NoteOffVol = 0.05f;
        const float s = p.hSliderValue;
        input().TouchDown(0, White(22, s));
        input().TouchDown(1, White(26, s));
        Step();
        input().TouchUp(1, White(26, s));
        Step(2);
        EXPECT_FLOAT_EQ(V1(p, 26).volume(), sustain ? p.Vol1 : 0.05f);  // released, the other finger stays
        EXPECT_EQ(Held(p), std::set<int>{22});
        input().TouchUp(0, White(22, s));
        Step();
        EXPECT_FLOAT_EQ(V1(p, 22).volume(), p.Vol1);  // the lifted finger still counts in its last frame
        Step();
        EXPECT_TRUE(Held(p).empty());
        // Without sustain the drop reaches all 2 * 88 = 176 voices, struck or not. The exact
        // comparison holds because the volume is set straight from NoteOffVol.
        int dropped = 0;
        for (int i = 0; i < PianoTouchScript::kKeys; ++i)
            dropped += (V1(p, i).volume() == 0.05f) + (V2(p, i).volume() == 0.05f);
        if (sustain) {
            EXPECT_FLOAT_EQ(V1(p, 22).volume(), p.Vol1);
            EXPECT_FLOAT_EQ(V1(p, 26).volume(), p.Vol1);
        } else {
            EXPECT_EQ(dropped, 176);
        }
        EXPECT_TRUE(V1(p, 22).isPlaying());  // dropped to the note-off volume, not stopped
    }
}

TEST_F(PianoTest, AnEleventhTouchStrikesButHoldsNothing) {
    PianoTouchScript& p = Enter();
    const float s = p.hSliderValue;
    // f % 9 spreads fingers 0 to 8 over keys 21 to 29 and puts finger 9 on 21 again. All ten slots
    // are taken with key 30, the last in view, still free.
    for (int f = 0; f < 10; ++f) input().TouchDown(f, White(21 + f % 9, s));  // fingers 0 and 9 share key 21
    Step();
    input().TouchDown(10, White(30, s));  // an eleventh finger on a key of its own
    input().TouchDown(11, White(21, s));  // and a twelfth on a held key
    Step();
    EXPECT_TRUE(V1(p, 30).isPlaying());
    EXPECT_EQ(p.note[30], 2);
    // Held keys are worked out from the ten slots, so a touch without one strikes its key but does
    // not mark it.
    EXPECT_FALSE(p.playedSound[30]);
    EXPECT_TRUE(p.playedSound[21]);
    EXPECT_EQ(Held(p).size(), 9u);
    EXPECT_EQ(p.fingerPos[9], Vec2(White(21, s).x, kLower));

    input().TouchMove(10, White(30, s) + Vec2{5, 0});  // still no slot: it strikes again as it moves
    Step();
    // Key 30 does not count as held, so the move is a fresh strike and note goes from 2 back to 1.
    EXPECT_EQ(p.note[30], 1);
}

TEST_F(PianoTest, ATouchStartsItsVoiceInTheFrameItBegins) {
    PianoTouchScript& p = Enter();
    // Instrument 1 plays key 27 at rate 1, so playback time equals elapsed time.
    input().TouchDown(0, White(27, p.hSliderValue));
    Step();
    ASSERT_TRUE(V1(p, 27).isPlaying());
    const float started = V1(p, 27).time();
    Step();
    // One frame later the note has played for one frame at rate 1: it began in the touch's frame.
    EXPECT_NEAR(V1(p, 27).time() - started, 1.f / 60, 1e-4f);
    EXPECT_NEAR(started, 0, 1e-4f);
}

TEST_F(PianoTest, TheMouseIsOneFingerOnADesktop) {
    PianoTouchScript& p = Enter();
    p.sustain = false;
    const float s = p.hSliderValue;
    input().MouseDown(0, White(23, s));
    Step();
    EXPECT_EQ(Held(p), std::set<int>{23});
    input().MouseMove(White(24, s));
    Step();
    EXPECT_EQ(Held(p), std::set<int>{24});
    Step(2);  // held still: no new strike
    EXPECT_EQ(p.note[24], 2);
    EXPECT_TRUE(Logged("Touch index 0 is stationary at position"));
    input().MouseUp(0, White(24, s));
    Step(2);
    EXPECT_TRUE(Held(p).empty());
    EXPECT_FLOAT_EQ(V1(p, 24).volume(), p.NoteOffVol);

    // A finger that also drives the mouse strikes once.
    Tap(0, White(25, s));
    // A strike from the touch and another from the mouse would have brought note back to 1.
    EXPECT_EQ(p.note[25], 2);

    // On a phone the mouse is not a finger of its own.
    input().mobile = true;
    input().MouseDown(0, White(26, s));
    Step();
    EXPECT_EQ(p.note[26], 1);
    input().MouseUp(0, White(26, s));
    Step();
}

TEST_F(PianoTest, TouchPhasesWriteTheirLogLines) {
    Enter();
    input().TouchDown(3, {100, 200});
    input().TouchDown(4, {50, 60});
    Step();
    Step();
    // The lift comes at a new point, so the ended line must carry that one. Positions are logged
    // as the input gave them, with y from the bottom.
    input().TouchUp(3, {110.5f, 220});
    input().TouchCancel(4);
    Step();
    for (const char* line : {"Touch index 3 is stationary at position (100.00, 200.00)",
                             "Touch index 3 ended at position (110.50, 220.00)", "Touch index 4 cancelled"}) {
        EXPECT_TRUE(Log::Contains(line, LogLevel::Info)) << line;
    }
}

TEST_F(PianoTest, SlidersScrollAndZoomWithinTheirRanges) {
    PianoTouchScript& p = Enter();
    auto drag = [&](const Rect& r, float toX) {
        // The press has to land on the slider before the pointer moves; from then on it follows
        // the pointer beyond the end of its track.
        const Vec2 from = Screen(r.x + r.width / 2, r.y + r.height / 2);
        input().MouseDown(0, from);
        Step();
        input().MouseMove(Screen(toX, r.y + r.height / 2));
        Step();
        input().MouseUp(0, Screen(toX, r.y + r.height / 2));
        Step();
    };
    const PianoTouchScript::Controls r = p.ControlRects();
    drag(r.scroll, 5000);  // past the right end
    EXPECT_FLOAT_EQ(p.hSliderValue, kScrollEnd);
    // 52 * 128 - 5376 = 1280: the last key ends at the right edge of the window.
    EXPECT_FLOAT_EQ(p.Rects[51].x + p.Rects[51].width, 1280);
    drag(r.scroll, -500);
    EXPECT_FLOAT_EQ(p.hSliderValue, 0);

    drag(r.zoom, 5000);
    EXPECT_FLOAT_EQ(p.keys, 20);
    EXPECT_FLOAT_EQ(p.vSliderValue, 20);
    // 1280 / 20 = 64 px a key. This needs the scroll at 0, where the drag before left it.
    EXPECT_FLOAT_EQ(p.Rects[1].x, 64);
    drag(r.zoom, -500);
    EXPECT_FLOAT_EQ(p.keys, 5);
    EXPECT_TRUE(Held(p).empty());  // the header takes no key
}

TEST_F(PianoTest, HeaderButtonsSwitchSustainInstrumentsAndLeave) {
    GameObject& channels = world().CreateObject("AudioSources");
    channels.AddComponent<AudioSource>().setClip(Clip("music"));
    channels.AddComponent<AudioSource>();
    channels.AddComponent<Snapkit::AudioSources>();
    Step();  // awake, it moves to the objects that outlive scenes
    PianoTouchScript& p = Enter();
    ASSERT_TRUE(Snapkit::AudioSources::instance);
    auto click = [&](const Rect& r) {
        const Vec2 at = Screen(r.x + r.width / 2, r.y + r.height / 2);
        input().MouseDown(0, at);
        Step();
        input().MouseUp(0, at);
        Step();
    };
    const PianoTouchScript::Controls r = p.ControlRects();
    // The controls keep clear of each other and stay big enough for small fingers.
    const Rect row[] = {r.back, r.scroll, r.sustain, r.inst1, r.inst2, r.inst3, r.zoom};
    // The row is in order from left to right, so a gap between neighbours keeps all pairs apart.
    // The bound is written with i + 1 because the body reads the next element.
    for (size_t i = 0; i + 1 < std::size(row); ++i)
        EXPECT_GE(row[i + 1].x - (row[i].x + row[i].width), 12) << i;
    EXPECT_GE(r.inst1.width, 64);

    click(r.sustain);
    EXPECT_FALSE(p.sustain);
    click(r.inst2);
    EXPECT_TRUE(p.inst2 && !p.inst1 && !p.inst3);
    EXPECT_EQ(p.OctaveOffset, p.Inst2Offset);
    EXPECT_FLOAT_EQ(p.CurrentVol, p.Vol2);
    // Both voices need the new sample, or repeated strikes would alternate between two
    // instruments.
    for (int i = 0; i < PianoTouchScript::kKeys; ++i) {
        EXPECT_EQ(V1(p, i).clip(), p.Instrument2);
        EXPECT_EQ(V2(p, i).clip(), p.Instrument2);
    }
    EXPECT_TRUE(Held(p).empty());

    AudioSource* music = Snapkit::AudioSources::instance->MusicAudioSource();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isPlaying());
    click(r.back);
    EXPECT_EQ(world().activeScene().path(), "menu");
    EXPECT_EQ(host_->CountOf("ShowIntAds"), 1);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(PianoTest, TheBackKeyLeavesAsTheBackButtonDoesOncePerPress) {
    GameObject& channels = world().CreateObject("AudioSources");
    channels.AddComponent<AudioSource>().setClip(Clip("music"));
    channels.AddComponent<AudioSource>();
    channels.AddComponent<Snapkit::AudioSources>();
    Step();
    AudioSource& music = *Snapkit::AudioSources::instance->MusicAudioSource();
    for (int frames : {1, 6, 60}) {
        SCOPED_TRACE(frames);
        // The last pass left a recorded call and running music, so both are reset for the checks
        // at the end.
        host_->Clear();
        music.Pause();
        // Held down as the piano opens (the press that left the menu): it does not count.
        input().KeyDown(KeyCode::Escape);
        Enter();
        Step(5);
        ASSERT_EQ(world().activeScene().path(), kPianoScene);
        input().KeyUp(KeyCode::Escape);
        Step();

        input().KeyDown(KeyCode::Escape);
        Step(frames);
        input().KeyUp(KeyCode::Escape);
        Step();
        EXPECT_EQ(world().activeScene().path(), "menu");
        EXPECT_EQ(host_->CountOf("ShowIntAds"), 1);
        EXPECT_TRUE(music.isPlaying());
    }
}

TEST_F(PianoTest, TheGuiPassDrawsHeldKeysPressedAndBlackKeysOnTop) {
    PianoTouchScript& p = Enter();
    input().TouchDown(0, White(25, p.hSliderValue));
    input().TouchDown(1, Black(20, p.hSliderValue));  // black key 72, after white key 28
    Step();
    ASSERT_EQ(Held(p), (std::set<int>{25, 72}));
    int lastWhite = -1, firstBlack = -1, whiteDown = 0, blackDown = 0;
    // The commands are in the order of drawing and later ones lie on top. If the last white key
    // comes before the first black key, all white keys lie below all black ones.
    const auto& cmds = GUI::commands();
    for (int i = 0; i < static_cast<int>(cmds.size()); ++i) {
        const auto& tex = cmds[static_cast<size_t>(i)].texture;
        if (tex == p.WhiteKey || tex == p.WhiteKeyDown) lastWhite = i;
        if ((tex == p.BlackKey || tex == p.BlackKeyDown) && firstBlack < 0) firstBlack = i;
        if (tex == p.WhiteKeyDown) {
            ++whiteDown;
            EXPECT_FLOAT_EQ(cmds[static_cast<size_t>(i)].rect.x, p.Rects[25].x);
        }
        if (tex == p.BlackKeyDown) {
            ++blackDown;
            EXPECT_FLOAT_EQ(cmds[static_cast<size_t>(i)].rect.x, p.playRects[72].x);
        }
    }
    EXPECT_EQ(whiteDown, 1);
    EXPECT_EQ(blackDown, 1);
    EXPECT_LT(lastWhite, firstBlack);
}

TEST_F(PianoTest, AMissingSampleLeavesThatInstrumentSilentButPlayable) {
    // Replaces the sample from the fixture before the scene starts, the moment at which the piano
    // looks for it.
    Resources::Add<AudioClip>("piano/instrument2", nullptr);
    PianoTouchScript& p = Enter();
    EXPECT_TRUE(Log::Contains("piano: no sample for instrument 2", LogLevel::Warning));
    const Rect b = p.ControlRects().inst2;
    input().MouseDown(0, Screen(b.x + 4, b.y + 4));
    Step();
    input().MouseUp(0, Screen(b.x + 4, b.y + 4));
    Step();
    ASSERT_TRUE(p.inst2);
    input().TouchDown(1, White(24, p.hSliderValue));
    Step();
    EXPECT_TRUE(p.playedSound[24]);  // drawn pressed all the same
    EXPECT_FALSE(V1(p, 24).isPlaying());
    input().TouchUp(1, White(24, p.hSliderValue));
    Step(2);
    EXPECT_TRUE(Held(p).empty());
}

}  // namespace
