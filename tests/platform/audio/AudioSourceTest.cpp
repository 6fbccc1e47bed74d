/*
 * Plays sources in a simulated world and compares what each AudioSource reports with what the
 * silent device holds. The fixture installs the audio system into a fresh test world. Each test
 * then makes a source, calls its methods, advances time with Step and reads the outcome from both
 * sides. The device is shared by the whole world, so its voice count covers clips and one-shots of
 * every living source. Tests that loop over cases therefore destroy their object and step once
 * more before the next case counts voices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioHelper.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Expected times are written as frames times this value, so it has to equal the time one Step
// advances.
constexpr double kDt = 1.0 / 60.0;
constexpr int kRate = 6000;  // 100 frames of audio per world frame

// The vector's floats start at zero, which is silence. lround keeps a product that lands just
// below a whole number from losing a sample. For example, 0.25 s gives 1500 samples, which is 15
// world frames.
std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(std::lround(seconds * kRate))),
                                  1, kRate);
}

class AudioTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Has to follow the base SetUp, because it needs the world that the base class provides.
        AudioSystem::Install(world());
    }
    // Looked up afresh on each call, so a test that swaps the backend sees the new one. The cast
    // throws if the installed backend is of another kind.
    NullAudioBackend& device() { return dynamic_cast<NullAudioBackend&>(AudioSystem::backend()); }
    // The source belongs to its object in the world, so the reference is good only until that
    // object or component is destroyed. A null clip is allowed and gives a source that has nothing
    // of its own to play.
    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip, const std::string& name = "speaker") {
        auto& s = world().CreateObject(name).AddComponent<AudioSource>();
        s.setClip(std::move(clip));
        return s;
    }
};

TEST_F(AudioTest, PlayPauseUnPauseStopFollowTheClockAtEachPitch) {
    // At pitch 2, 30 frames cover 1.0 s of the clip, or 6000 samples. The 3 s clip is long enough
    // that neither pitch reaches its end.
    for (float pitch : {1.f, 2.f}) {
        SCOPED_TRACE(pitch);
        AudioSource& s = MakeSource(SilentClip("tune", 3.0));
        s.setPitch(pitch);
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        Step(30);
        EXPECT_NEAR(s.time(), 30 * kDt * pitch, 1e-5);
        EXPECT_EQ(s.timeSamples(), static_cast<int>(std::lround(30 * kDt * pitch * kRate)));

        s.Pause();
        EXPECT_FALSE(s.isPlaying());
        Step(10);
        EXPECT_NEAR(s.time(), 30 * kDt * pitch, 1e-5);

        s.UnPause();
        Step(6);
        // 36 is the 30 frames before the pause plus the 6 after it. The 10 paused frames add
        // nothing.
        EXPECT_NEAR(s.time(), 36 * kDt * pitch, 1e-5);
        EXPECT_TRUE(s.isPlaying());

        s.Play();  // from the start again
        Step(3);
        EXPECT_NEAR(s.time(), 3 * kDt * pitch, 1e-5);

        s.Stop();
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0.f);
        EXPECT_EQ(device().voiceCount(), 0);
        Destroy(&s.gameObject());
        Step();
    }
}

// Starts its source's clip in Update, as game code does.
class PlayInUpdate : public Component {
public:
    // Without this guard Play would run again in each Update and keep sending the clip back to its
    // start.
    bool fired = false;
    void Update() override {
        if (fired) return;
        fired = true;
        gameObject().GetComponent<AudioSource>()->Play();
    }
};

TEST_F(AudioTest, PlayDuringAFrameCountsFromThatFrame) {
    AudioSource& s = MakeSource(SilentClip("tune", 1.0));
    s.gameObject().AddComponent<PlayInUpdate>();
    // A Play made inside Update gets none of that frame's time, so the position is still 0 here
    // and four more frames give 4/60 s.
    Step();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    Step(4);
    EXPECT_NEAR(s.time(), 4 * kDt, 1e-5);
}

TEST_F(AudioTest, ClipEndsAtItsLengthUnlessLooping) {
    struct Case {
        bool loop;
        int frames;
        bool playing;
        double time;
    };
    // The clip lasts 30 frames. A looping position is what remains after whole passes: 40 - 30 =
    // 10 frames, and 95 - 3 * 30 = 5 frames.
    const Case cases[] = {
        {false, 29, true, 29 * kDt}, {false, 30, false, 0},  // 0.5 s: ended and rewound
        {true, 30, true, 0},         {true, 40, true, 10 * kDt}, {true, 95, true, 5 * kDt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " frames " << c.frames);
        AudioSource& s = MakeSource(SilentClip("half second", 0.5));
        s.setLoop(c.loop);
        s.Play();
        Step(c.frames);
        EXPECT_EQ(s.isPlaying(), c.playing);
        EXPECT_NEAR(s.time(), c.time, 1e-5);
        // A clip that ran out gives its voice back without a call to Stop.
        EXPECT_EQ(device().voiceCount(), c.playing ? 1 : 0);
        Destroy(&s.gameObject());
        Step();
    }
}

TEST_F(AudioTest, SeekMovesTheClipAndIsClampedToIt) {
    AudioSource& s = MakeSource(SilentClip("tune", 2.0));
    s.setTime(1.f);  // stopped: nothing to move
    EXPECT_EQ(s.time(), 0.f);

    s.Play();
    s.setTime(1.f);
    Step(6);
    EXPECT_NEAR(s.time(), 1.1, 1e-5);
    s.setTimeSamples(kRate / 2);
    EXPECT_EQ(s.timeSamples(), kRate / 2);
    s.setTime(-3.f);
    EXPECT_EQ(s.time(), 0.f);
    // NaN compares false with both ends of a range, so an ordinary clamp would let it through.
    s.setTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.time(), 0.f);
    s.setTime(50.f);  // past the end of a clip it does not loop
    Step();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapEndOnTheirOwnAndLeaveTheClipPlaying) {
    AudioSource& s = MakeSource(SilentClip("music", 1.0));
    s.setLoop(true);
    s.Play();
    auto pop = SilentClip("pop", 0.25);  // 15 frames
    s.PlayOneShot(pop);
    Step(5);
    s.PlayOneShot(pop);
    // One voice for the looping music and one for each pop: a second one-shot does not replace the
    // first.
    EXPECT_EQ(device().voiceCount(), 3);

    Step(10);  // first pop done
    EXPECT_EQ(device().voiceCount(), 2);
    Step(5);  // second pop done
    EXPECT_EQ(device().voiceCount(), 1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 20 * kDt, 1e-5);
}

TEST_F(AudioTest, ChangingTheClipStopsOnlyTheClipAndStopEndsEverything) {
    AudioSource& s = MakeSource(SilentClip("music", 1.0));
    s.Play();
    s.PlayOneShot(SilentClip("pop", 0.5));
    Step(3);

    s.setClip(SilentClip("other", 1.0));
    // The time describes the clip alone, so it reads 0 while isPlaying still answers true for the
    // one-shot.
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_EQ(device().voiceCount(), 1);
    EXPECT_TRUE(s.isPlaying());  // the one-shot still sounds

    s.Play();
    s.PlayOneShot(SilentClip("pop", 0.5));
    // The first pop has used only 3 of its 30 frames, so it still counts beside the new clip and
    // the second pop.
    EXPECT_EQ(device().voiceCount(), 3);
    s.Stop();
    EXPECT_EQ(device().voiceCount(), 0);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, MuteSilencesButTimeKeepsMoving) {
    AudioSource& s = MakeSource(SilentClip("tune", 2.0));
    s.setVolume(0.6f);
    s.Play();
    const VoiceId voice = device().voiceIds().at(0);
    s.setMute(true);
    // Read with no Step in between: muting has to reach the device at once.
    EXPECT_EQ(device().gain(voice), 0.f);
    Step(30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5, 1e-5);
    s.setMute(false);
    // Muting leaves the set volume alone, so 0.6 comes back without being set again.
    EXPECT_FLOAT_EQ(device().gain(voice), 0.6f);
}

TEST_F(AudioTest, VolumePitchAndOneShotScaleAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float set;
        float volume;  // read back, starting from 0.5
        float pitch;   // read back, starting from 1.5
    };
    // Negative values become 0 for both settings and NaN leaves both as they were. Infinity
    // differs: volume goes to its limit of 1, while pitch keeps its old 1.5.
    const Case cases[] = {
        {0.25f, 0.25f, 0.25f}, {2.f, 1.f, 2.f}, {-1.f, 0.f, 0.f}, {nan, 0.5f, 1.5f}, {inf, 1.f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        AudioSource& s = MakeSource(SilentClip("tune", 1.0));
        // These starting values differ from the limits, so a setting that was kept can be told
        // from one that was clamped.
        s.setVolume(0.5f);
        s.setPitch(1.5f);
        s.Play();
        s.setVolume(c.set);
        s.setPitch(c.set);
        EXPECT_EQ(s.volume(), c.volume);
        EXPECT_EQ(s.pitch(), c.pitch);
        const VoiceId voice = device().voiceIds().at(0);
        EXPECT_EQ(device().gain(voice), c.volume);
        EXPECT_EQ(device().pitch(voice), c.pitch);
        Destroy(&s.gameObject());
        Step();
    }

    AudioSource& s = MakeSource(nullptr);
    s.setVolume(0.8f);
    // The scale is held to 0..1 and then multiplied by the volume: 0.8 * 0.5 = 0.4, 3 counts as 1
    // and gives 0.8, and -1 gives 0. The checks below rely on the ids being listed in the order
    // the shots were started.
    for (float scale : {0.5f, 3.f, -1.f}) s.PlayOneShot(SilentClip("pop", 1.0), scale);
    const std::vector<VoiceId> voices = device().voiceIds();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(device().gain(voices[0]), 0.4f);
    EXPECT_FLOAT_EQ(device().gain(voices[1]), 0.8f);
    EXPECT_FLOAT_EQ(device().gain(voices[2]), 0.f);
}

TEST_F(AudioTest, ZeroPitchHoldsTheClipInPlace) {
    AudioSource& s = MakeSource(SilentClip("tune", 1.0));
    s.Play();
    Step(6);
    // A negative pitch acts as 0. The next 60 frames would otherwise carry the 1 s clip past its
    // end, but it stays at 6/60 = 0.1 s.
    s.setPitch(-2.f);
    Step(60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1, 1e-5);
}

TEST_F(AudioTest, MissingClipPlaysNothing) {
    AudioSource& s = MakeSource(nullptr);
    s.Play();
    s.PlayOneShot(nullptr);
    // Pausing and resuming with no voice has to be harmless and must not start one.
    s.Pause();
    s.UnPause();
    Step(3);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_EQ(s.timeSamples(), 0);
    EXPECT_EQ(device().voiceCount(), 0);
}

TEST_F(AudioTest, DestroyedSourceStopsItsVoices) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject);
        AudioSource& s = MakeSource(SilentClip("tune", 1.0));
        // Neither sound can end by itself within this test, so a count of 0 can only come from the
        // destruction.
        s.setLoop(true);
        s.Play();
        s.PlayOneShot(SilentClip("pop", 1.0));
        Step();
        // Taken now because s is gone after the Destroy below, while the object is still needed
        // when only the component was removed.
        GameObject* go = &s.gameObject();
        if (wholeObject)
            Destroy(go);
        else
            Destroy(&s);
        Step();
        EXPECT_EQ(device().voiceCount(), 0);
        if (!wholeObject) Destroy(go);
        Step(2);  // the refresh must not touch what is gone
    }
}

TEST_F(AudioTest, DisabledOrInactiveSourcesHoldTheirPlace) {
    enum class Off { Component, Object, Parent };
    for (Off off : {Off::Component, Off::Object, Off::Parent}) {
        SCOPED_TRACE(static_cast<int>(off));
        GameObject& parent = world().CreateObject("parent");
        GameObject& child = world().CreateObject("speaker", &parent.transform());
        auto& s = child.AddComponent<AudioSource>();
        s.setClip(SilentClip("tune", 2.0));
        s.Play();
        s.PlayOneShot(SilentClip("pop", 1.0));
        Step(6);
        auto set = [&](bool on) {
            switch (off) {
                case Off::Component:
                    s.setEnabled(on);
                    break;
                case Off::Object:
                    child.SetActive(on);
                    break;
                case Off::Parent:
                    parent.SetActive(on);
                    break;
            }
        };
        set(false);
        Step(30);
        EXPECT_FALSE(s.isPlaying());
        // 6 frames played give 0.1 s, and the 30 frames spent switched off add nothing.
        EXPECT_NEAR(s.time(), 0.1, 1e-5);
        EXPECT_EQ(device().voiceCount(), 2);  // held, not ended

        s.Play();
        EXPECT_TRUE(Log::Contains("cannot play", LogLevel::Warning));
        // The refused Play neither adds a voice nor drops the two that are held.
        EXPECT_EQ(device().voiceCount(), 2);

        set(true);
        Step(6);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_NEAR(s.time(), 0.2, 1e-5);

        // What Pause held stays paused across a disable and enable.
        s.Pause();
        set(false);
        set(true);
        Step(6);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_NEAR(s.time(), 0.2, 1e-5);
        // Only the parent is destroyed. The next pass expects exactly 2 voices, so the child and
        // its voices have to go with it.
        Destroy(&parent);
        Step();
    }
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabled) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        GameObject& go = world().CreateObject("speaker");
        // Switched off before the component is added, so that playOnAwake can be set before Awake
        // runs.
        go.SetActive(false);
        auto& s = go.AddComponent<AudioSource>();
        s.setClip(SilentClip("tune", 1.0));
        s.playOnAwake = playOnAwake;
        Step();
        EXPECT_FALSE(s.isPlaying());
        go.SetActive(true);  // between frames: Awake and OnEnable come at the next frame's start
        Step(3);
        EXPECT_EQ(s.isPlaying(), playOnAwake);
        // The frame that runs Awake starts the clip but does not count towards its time, so 3
        // steps give 2/60 s.
        EXPECT_NEAR(s.time(), playOnAwake ? 2 * kDt : 0, 1e-5);
        Destroy(&go);
        Step();
    }
}

TEST_F(AudioTest, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
    // 0.3 s has no exact float: the object must still go in the frame the clip ends.
    AudioSource* s = AudioHelper::PlayClipAtPoint(SilentClip("chime", 0.3), Vec3{1, 2, 3}, 0.5f);
    ASSERT_NE(s, nullptr);
    GameObject* go = world().Find("One shot audio");
    ASSERT_EQ(go, &s->gameObject());
    EXPECT_EQ(go->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(s->volume(), 0.5f);
    // Turns false once the object is destroyed, so it can be tested when the raw pointers may no
    // longer be used.
    Ref<GameObject> ref(go);

    // 0.3 s is 18 frames, so after 17 the clip must still sound and the object must still exist.
    Step(17);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(s->isPlaying());
    Step();  // 0.3 s
    EXPECT_FALSE(ref);
    EXPECT_EQ(device().voiceCount(), 0);

    EXPECT_EQ(AudioHelper::PlayClipAtPoint(nullptr, Vec3{}, 1), nullptr);
    EXPECT_EQ(world().Find("One shot audio"), nullptr);
}

TEST_F(AudioTest, ReplacingTheBackendDropsStaleVoices) {
    AudioSource& s = MakeSource(SilentClip("tune", 1.0));
    s.Play();
    AudioSystem::SetBackend(std::make_unique<NullAudioBackend>());
    // The source's voice belonged to the old backend. The new one has no such voice, and the clip
    // stays stopped until Play is called again.
    EXPECT_FALSE(s.isPlaying());
    Step();
    EXPECT_EQ(device().voiceCount(), 0);
    s.Play();
    Step(2);
    EXPECT_NEAR(s.time(), 2 * kDt, 1e-5);
    EXPECT_EQ(device().voiceCount(), 1);
}

TEST_F(AudioTest, ClipsFromSamplesAndFromResources) {
    // 8821 values in two channels make 4410 whole sample pairs, or 4410 / 44100 = 0.1 s.
    auto stereo = AudioClip::FromSamples("stereo", std::vector<float>(2 * 4410 + 1, 0.f), 2, 44100);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->samples, 4410);  // the odd trailing value is dropped
    EXPECT_EQ(stereo->data.size(), 2u * 4410u);
    EXPECT_FLOAT_EQ(stereo->length(), 0.1f);

    // No channels or no sample rate gives a null clip and an error that names it.
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.f}, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("bad", {0.f}, 1, 0), nullptr);
    EXPECT_TRUE(Log::Contains("\"bad\"", LogLevel::Error));

    Resources::Add<AudioClip>("Sounds/stereo", stereo);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/stereo"), stereo);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/missing"), nullptr);
}

}  // namespace
}  // namespace engine
