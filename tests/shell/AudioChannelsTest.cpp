/*
 * Tests how sound channels, clip banks and music toggles work together in the Snapkit, Tintery and
 * Letterpath sets, mostly on objects built by hand. The channel object of a set is reached through
 * a static instance and holds one source for music and one for effects; banks play through these
 * sources and toggles mute the music. The Snapkit and Tintery toggles also store a common on/off
 * switch, while the Letterpath one leaves it alone. A test builds the channels first, then the
 * bank or toggle, and steps the world so that their start code runs before anything is checked.
 */
#include <memory>
#include <string>

#include "ShellFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "shell/Letterpath/AudioSources.h"
#include "shell/Letterpath/MusicToggle.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Snapkit/MusicToggle.h"
#include "shell/SoundSwitch.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"
#include "shell/Tintery/MusicToggle.h"

namespace shell_test {
namespace {

using engine::AudioSource;
using engine::GameObject;

// The channel object as scene data makes it: music source, effect source, then the channel component.
template <class Channels>
Channels& MakeChannels(engine::World& w, const std::string& name = "channels") {
    GameObject& go = w.CreateObject(name);
    // The two sources are added alike, so nothing but their order tells music from effects.
    go.AddComponent<AudioSource>();
    go.AddComponent<AudioSource>();
    return go.AddComponent<Channels>();
}

class AudioChannelsTest : public ShellTest {
protected:
    // The channels come before the bank that plays through them. Two effects share one clip, so
    // tests look at whether the source plays and not at which effect it was.
    Snapkit::AudioClips& MakeSnapkitSet() {
        MakeChannels<Snapkit::AudioSources>(world());
        auto& clips = world().CreateObject("clips").AddComponent<Snapkit::AudioClips>();
        clips.backgroundMusic = music;
        clips.select = click;
        clips.poppingBubble = click;
        return clips;
    }
    // Uses object names of its own, so this set can stand beside the Snapkit one in the same
    // world.
    Tintery::AudioClips& MakeTinterySet() {
        MakeChannels<Tintery::AudioSources>(world(), "tintery");
        auto& clips = world().CreateObject("tintery clips").AddComponent<Tintery::AudioClips>();
        clips.backgroundMusic = music;
        clips.poppingBubble = click;
        return clips;
    }
    template <class Toggle>
    Toggle& MakeToggle() {
        // The image sits on the toggle's own object. The two sprites are separate objects, so
        // comparing pointers shows which state the button displays.
        GameObject& go = world().CreateUIObject("toggle");
        auto& toggle = go.AddComponent<Toggle>();
        toggle.musicButton = &go.AddComponent<engine::Image>();
        toggle.musicOn = on;
        toggle.musicOff = off;
        return toggle;
    }
    // These accessors dereference the instance unchecked, so the matching set must exist. After
    // NewProcess they have to be called again, not kept from before.
    AudioSource& SnapkitMusic() { return *Snapkit::AudioSources::instance->MusicAudioSource(); }
    AudioSource& SnapkitEffects() { return *Snapkit::AudioSources::instance->SFXAudioSource(); }
    AudioSource& TinteryMusic() { return *Tintery::AudioSources::instance->MusicAudioSource(); }
    AudioSource& TinteryEffects() { return *Tintery::AudioSources::instance->SFXAudioSource(); }

    std::shared_ptr<engine::Sprite> MakeSprite() {
        return engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), {0, 0, 2, 2});
    }

    std::shared_ptr<engine::AudioClip> music = TestClip("music", 60);
    std::shared_ptr<engine::AudioClip> click = TestClip("click", 1);
    std::shared_ptr<engine::Sprite> on = MakeSprite();
    std::shared_ptr<engine::Sprite> off = MakeSprite();
};

TEST_F(AudioChannelsTest, FirstStartPlaysMusicButEffectsWaitForAToggleToStoreTheSwitch) {
    Snapkit::AudioClips& clips = MakeSnapkitSet();
    Step();
    EXPECT_TRUE(SnapkitMusic().isPlaying());
    EXPECT_EQ(SnapkitMusic().clip(), music);
    EXPECT_TRUE(SnapkitMusic().loop());
    clips.ButtonSFX();
    // A missing switch counts as on for the music but as off for effects. The toggle's start then
    // stores 1, which opens the way for the same call below.
    EXPECT_FALSE(SnapkitEffects().isPlaying()) << "no MUSIC key yet: effects are off";

    MakeToggle<Snapkit::MusicToggle>();
    Step();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store().GetInt(SoundSwitch::key, -1), 1);
    clips.ButtonSFX();
    EXPECT_TRUE(SnapkitEffects().isPlaying());
}

// Both sets are given 0.2 and 0.3. The Tintery sources take these values, while the Snapkit ones
// go to 0.5 and 1.0 and write that back to the store.
TEST_F(AudioChannelsTest, AppWideSetResetsStoredVolumesAtEachStartTheColoringSetOnlyReadsThem) {
    store().SetFloat(AudioChannels::musicAudioSourceVolumeKey, 0.2f);
    store().SetFloat(AudioChannels::sfxAudioSourceVolumeKey, 0.3f);
    MakeChannels<Tintery::AudioSources>(world());
    Step();
    EXPECT_FLOAT_EQ(TinteryMusic().volume(), 0.2f);
    EXPECT_FLOAT_EQ(TinteryEffects().volume(), 0.3f);
    EXPECT_FLOAT_EQ(store().GetFloat(AudioChannels::musicAudioSourceVolumeKey), 0.2f);

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        NewProcess();
        // Written again in each round, because the first round left 0.5 and 1.0 behind. Without
        // this the second round could not show that the reset happens at every start.
        store().SetFloat(AudioChannels::musicAudioSourceVolumeKey, 0.2f);
        store().SetFloat(AudioChannels::sfxAudioSourceVolumeKey, 0.3f);
        MakeChannels<Snapkit::AudioSources>(world());
        Step();
        EXPECT_FLOAT_EQ(SnapkitMusic().volume(), 0.5f);
        EXPECT_FLOAT_EQ(SnapkitEffects().volume(), 1.0f);
        EXPECT_FLOAT_EQ(store().GetFloat(AudioChannels::musicAudioSourceVolumeKey), 0.5f);
        EXPECT_FLOAT_EQ(store().GetFloat(AudioChannels::sfxAudioSourceVolumeKey), 1.0f);
    }
}

// Each channel set keeps its first object for the process; a copy made by a later scene removes itself.
template <class Channels>
class SecondChannelObject : public ShellTest {};
using ChannelSets = ::testing::Types<Snapkit::AudioSources, Tintery::AudioSources, Letterpath::AudioSources>;
TYPED_TEST_SUITE(SecondChannelObject, ChannelSets);

TYPED_TEST(SecondChannelObject, DestroysItselfAndLeavesTheMusicPlaying) {
    // The base class depends on the template parameter, so inherited members are reached through
    // this->.
    TypeParam& first = MakeChannels<TypeParam>(this->world(), "first");
    this->Step();
    AudioSource& firstMusic = *first.MusicAudioSource();
    // There is no clip bank in this test, so the music is set and started by hand.
    firstMusic.setClip(TestClip("music"));
    firstMusic.Play();
    this->Step(30);

    this->LoadScene("SecondChannels", [](engine::World& w) { MakeChannels<TypeParam>(w, "second"); });
    this->Step(2);
    EXPECT_EQ(TypeParam::instance.get(), &first);
    EXPECT_EQ(this->world().template FindObjectsOfType<TypeParam>().size(), 1u);
    EXPECT_EQ(this->world().Find("second"), nullptr);
    EXPECT_TRUE(firstMusic.isPlaying());
    // 30 steps before the load and 2 after it make 32 frames at 60 a second, about 0.533 s. A
    // restart or a gap in the music would give a smaller time.
    EXPECT_NEAR(firstMusic.time(), 32 / 60.0, 1e-3);
}

// Returning to the menu builds a second channel object and clip bank; the music carries on.
TEST_F(AudioChannelsTest, ReturningToTheMenuDoesNotInterruptTheMusic) {
    Enter("menu");
    Step(59);
    AudioSource& musicSource = SnapkitMusic();
    ASSERT_TRUE(musicSource.isPlaying());
    const float before = musicSource.time();
    Enter("menu");
    Step();
    EXPECT_EQ(&SnapkitMusic(), &musicSource);
    EXPECT_EQ(world().FindObjectsOfType<Snapkit::AudioSources>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Snapkit::AudioClips>().size(), 1u);
    // Two frames have passed, one within Enter and one in the Step, so the music may be ahead by
    // just that much.
    EXPECT_NEAR(musicSource.time(), before + 2 / 60.0, 1e-3);
}

TEST_F(AudioChannelsTest, SnapkitToggleSilencesEverythingAndRestartsTheMusicWhenTurnedOn) {
    Snapkit::AudioClips& clips = MakeSnapkitSet();
    Tintery::AudioClips& coloring = MakeTinterySet();
    auto& toggle = MakeToggle<Snapkit::MusicToggle>();
    // Lets the music run for about a second, so that a restart can later be told from a resume.
    Step(60);
    EXPECT_EQ(toggle.musicButton->sprite, on);

    toggle.ToggleMusic();
    EXPECT_TRUE(SnapkitMusic().mute());
    EXPECT_FALSE(SnapkitMusic().isPlaying());
    EXPECT_EQ(store().GetInt(SoundSwitch::key, -1), 0);
    EXPECT_EQ(toggle.musicButton->sprite, off);
    Step(2);
    // A sound still running from earlier would make the checks below fail, so both effect sources
    // are silenced before the new calls.
    SnapkitEffects().Stop();
    TinteryEffects().Stop();
    clips.ButtonSFX();
    clips.PlayPoppingBubbleSFX();
    // The Snapkit toggle has to silence the coloring bank too, although that one plays through a
    // source of its own.
    coloring.PlayPoppingBubbleSFX();
    EXPECT_FALSE(SnapkitEffects().isPlaying());
    EXPECT_FALSE(TinteryEffects().isPlaying());

    Step(30);
    toggle.ToggleMusic();
    EXPECT_FALSE(SnapkitMusic().mute());
    EXPECT_TRUE(SnapkitMusic().isPlaying());
    EXPECT_EQ(SnapkitMusic().clip(), music);
    // Music that merely resumed would stand near one second here.
    EXPECT_FLOAT_EQ(SnapkitMusic().time(), 0.f) << "from the beginning";
    EXPECT_EQ(store().GetInt(SoundSwitch::key, -1), 1);
    EXPECT_EQ(toggle.musicButton->sprite, on);
    clips.ButtonSFX();
    EXPECT_TRUE(SnapkitEffects().isPlaying());
}

TEST_F(AudioChannelsTest, StoredSwitchOffMutesTheMusicWhenAToggleStarts) {
    // Stored before the toggle exists, because the toggle applies the switch to the music when it
    // starts.
    SoundSwitch::Store(false);
    MakeSnapkitSet();
    auto& toggle = MakeToggle<Snapkit::MusicToggle>();
    Step();
    EXPECT_TRUE(SnapkitMusic().mute());
    EXPECT_EQ(toggle.musicButton->sprite, off);
}

TEST_F(AudioChannelsTest, ColoringToggleAndItsPoppingSoundFollowTheColoringMusic) {
    SoundSwitch::Store(true);
    Tintery::AudioClips& coloring = MakeTinterySet();
    auto& toggle = MakeToggle<Tintery::MusicToggle>();
    Step(10);
    ASSERT_TRUE(TinteryMusic().isPlaying());
    // The Snapkit channels turn looping on for their music; these leave the source as it was made.
    EXPECT_FALSE(TinteryMusic().loop()) << "looping is the scene's choice here";

    toggle.ToggleMusic();
    EXPECT_TRUE(TinteryMusic().mute());
    EXPECT_FALSE(TinteryMusic().isPlaying());
    EXPECT_EQ(store().GetInt(SoundSwitch::key, -1), 0);

    // The popping sound is gated by the music, even with the switch on.
    SoundSwitch::Store(true);
    coloring.PlayPoppingBubbleSFX();
    EXPECT_FALSE(TinteryEffects().isPlaying());

    // The switch already reads 1 at this point, yet the toggle turns the music on and not off. It
    // therefore goes by the state of the music source and not by the stored value.
    toggle.ToggleMusic();
    EXPECT_TRUE(TinteryMusic().isPlaying());
    EXPECT_EQ(TinteryMusic().clip(), music);
    EXPECT_EQ(store().GetInt(SoundSwitch::key, -1), 1);
    coloring.PlayPoppingBubbleSFX();
    EXPECT_TRUE(TinteryEffects().isPlaying());
}

TEST_F(AudioChannelsTest, NamedEffectsNeedTheSwitchOnAndAnAudibleEffectSource) {
    struct Case {
        const char* name;
        int music;  // stored switch; -1 absent
        bool sfxMuted;
        bool plays;
    };
    for (const Case& c : {Case{"switch absent", -1, false, false}, Case{"switch off", 0, false, false},
                          Case{"switch on", 1, false, true}, Case{"effects muted", 1, true, false}}) {
        SCOPED_TRACE(c.name);
        NewProcess();
        // The key is removed in each round, so that the case with -1 finds none whatever the round
        // before has stored.
        store().DeleteKey(SoundSwitch::key);
        if (c.music >= 0) SoundSwitch::Store(c.music == 1);
        Snapkit::AudioClips& clips = MakeSnapkitSet();
        Step();
        // Done after the Step, once the start code has run, so the case's own value is the one in
        // force.
        SnapkitEffects().setMute(c.sfxMuted);
        clips.ButtonSFX();
        // With the effects muted the source must not start at all; playing without being heard
        // would fail here.
        EXPECT_EQ(SnapkitEffects().isPlaying(), c.plays);
    }
}

TEST_F(AudioChannelsTest, EffectsByResourcePath) {
    SoundSwitch::Store(true);
    Snapkit::AudioClips& clips = MakeSnapkitSet();
    Step();
    engine::Resources::Add<engine::AudioClip>("audio/sfx/startPlay", click);

    clips.JigsawSFX("audio/sfx/missing");
    clips.BlocksSFX("audio/sfx/missing");
    EXPECT_FALSE(SnapkitEffects().isPlaying());
    // Both calls miss their clip, but one line is logged in all, so just one of the two methods
    // reports it. The same count at the end shows that the successful calls add none.
    EXPECT_EQ(engine::Log::Count("music is null"), 1);

    clips.JigsawSFX("audio/sfx/startPlay");
    EXPECT_TRUE(SnapkitEffects().isPlaying());
    // Stopped in between, so that the next check can credit the sound to BlocksSFX alone.
    SnapkitEffects().Stop();
    clips.BlocksSFX("audio/sfx/startPlay");
    EXPECT_TRUE(SnapkitEffects().isPlaying());
    EXPECT_EQ(engine::Log::Count("music is null"), 1);
}

TEST_F(AudioChannelsTest, LetterTracingToggleMutesForTheProcessOnlyAndItsBubbleIgnoresTheSwitch) {
    auto& channels = MakeChannels<Letterpath::AudioSources>(world());
    channels.bubbleSFX = click;
    auto& toggle = MakeToggle<Letterpath::MusicToggle>();
    Step();
    EXPECT_EQ(toggle.musicButton->sprite, on);
    toggle.ToggleMusic();
    EXPECT_TRUE(channels.MusicAudioSource()->mute());
    EXPECT_EQ(toggle.musicButton->sprite, off);
    // The mute lives in the audio source alone. Nothing is stored, so the other sets do not learn
    // of it.
    EXPECT_FALSE(store().HasKey(SoundSwitch::key));

    channels.SFXAudioSource()->setVolume(0.4f);
    channels.PlayBubbleSFX();
    // The bubble plays on a separate object and not on the effect source, but takes that source's
    // volume of 0.4. It sounds even though the toggle has just muted the music.
    GameObject* shot = world().Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->GetComponent<AudioSource>()->volume(), 0.4f);
}

}  // namespace
}  // namespace shell_test
