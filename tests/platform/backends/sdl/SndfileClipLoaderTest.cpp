/*
 * Writes sound files into a temporary content folder with libsndfile and loads them back through
 * Resources by path without extension. Short sounds are decoded into memory and long ones are
 * streamed, and the tests check layout, length and sample values for both. Other cases cover files
 * that are absent, damaged, outside the folder or cut short. Since every input is generated, the
 * expected values follow from simple formulas.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContentFolderFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/backends/sdl/SndfileClipLoader.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sdl_test::LinesWith;

class SndfileClipLoaderTest : public sdl_test::ContentFolderTest {
protected:
    SndfileClipLoaderTest() : ContentFolderTest("snd") {}
    void SetUp() override {
        ContentFolderTest::SetUp();
        // Opening a file for writing does not create its folders, so they have to exist before any
        // test writes a sound.
        fs::create_directories(root / "audio/sfx");
        fs::create_directories(root / "audio/music");
        // From here on, Resources finds clips under this test's own folder.
        SndfileClipLoader::Install(root);
    }
    // Takes interleaved samples. It returns void because ASSERT macros can only be used in such
    // functions.
    static void Write(const fs::path& file, int format, int channels, int rate,
                      const std::vector<float>& samples) {
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = rate;
        info.format = format;
        SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
        // The length is counted in frames, one sample per channel: 4410 stereo values are 2205
        // frames.
        sf_writef_float(sf, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
        sf_close(sf);
    }
};

TEST_F(SndfileClipLoaderTest, DecodesWavAndOggWithTheirLayout) {
    // Stereo frames: left rises, right is its negative.
    std::vector<float> stereo;
    for (int i = 0; i < 2205; ++i) {
        // Repeats every 100 frames and stays below 0.5. Frame 50 is 50 / 200 = 0.25 on the left
        // and -0.25 on the right.
        stereo.push_back(static_cast<float>(i % 100) / 200.f);
        stereo.push_back(-static_cast<float>(i % 100) / 200.f);
    }
    Write(root / "audio/sfx/select.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, stereo);
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.0627f);
    Write(root / "audio/music/background.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, tone);

    auto wav = Resources::Load<AudioClip>("audio/sfx/select");
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->name, "select");
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->frequency, 22050);
    // Counts frames, not single values, so 2205 / 22050 gives the 0.1 seconds below.
    EXPECT_EQ(wav->samples, 2205);
    EXPECT_DOUBLE_EQ(wav->lengthSeconds(), 0.1);
    // Channels alternate in the data, so frame 50 is at indexes 100 and 101. The tolerance covers
    // rounding to 16 bits.
    EXPECT_NEAR(wav->data[2 * 50], 0.25f, 1e-3);
    EXPECT_NEAR(wav->data[2 * 50 + 1], -0.25f, 1e-3);

    auto ogg = Resources::Load<AudioClip>("audio/music/background");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->channels, 1);
    EXPECT_EQ(ogg->frequency, 44100);
    EXPECT_EQ(ogg->samples, 44100);
    // Vorbis does not keep exact samples, so only the loudest value is compared with the 0.5
    // amplitude.
    float peak = 0;
    for (float s : ogg->data) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.05f);  // lossy, but the same sound
}

TEST_F(SndfileClipLoaderTest, MissingDamagedOrOutsideSoundsGiveNothingAndOneWarningEach) {
    // Begins like a WAV file, but no valid header follows.
    std::ofstream(root / "audio/sfx/broken.wav") << "RIFF but not really";
    // A valid sound one level above the content folder, so it can only be refused for its path.
    Write(root.parent_path() / "outside.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000,
          std::vector<float>(80, 0.1f));
    // Each path is loaded twice, yet the second failure must not warn again. The last path names
    // the broken sound with a doubled slash and must not add a line under the normal name either.
    for (const char* path : {"audio/sfx/missing", "audio/sfx/broken", "../outside", "audio//sfx/broken"}) {
        EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << path;
        EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << path;
    }
    EXPECT_EQ(LinesWith("sound \"audio/sfx/missing\" not loaded"), 1);
    EXPECT_EQ(LinesWith("sound \"audio/sfx/broken\" not loaded"), 1);
    EXPECT_EQ(LinesWith("sound \"../outside\" not loaded"), 1);
}

// A tone that tells every frame apart.
std::vector<float> Ramp(int frames) {
    std::vector<float> v(static_cast<size_t>(frames));
    // Climbs from -0.5 to 0.499 in steps of 0.001 and restarts every 1000 frames, so a skipped or
    // repeated frame shows up as a wrong value.
    for (int i = 0; i < frames; ++i) v[static_cast<size_t>(i)] = static_cast<float>(i % 1000) / 1000.f - 0.5f;
    return v;
}

TEST_F(SndfileClipLoaderTest, LongSoundsStreamTheSameSamplesAndLoopWithoutAGap) {
    const int rate = 8000;
    const int frames = 8 * rate;  // longer than a few seconds: streamed
    const std::vector<float> ramp = Ramp(frames);
    // Float samples are stored without rounding, so the streamed data can be compared directly
    // with the ramp.
    Write(root / "audio/music/background.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, rate, ramp);
    // Two seconds is short enough to be decoded whole, in contrast to the eight-second music.
    Write(root / "audio/sfx/select.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, rate, Ramp(2 * rate));

    auto music = Resources::Load<AudioClip>("audio/music/background");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->streamed());
    EXPECT_TRUE(music->data.empty());
    EXPECT_EQ(music->samples, frames);
    EXPECT_DOUBLE_EQ(music->lengthSeconds(), 8.0);
    auto effect = Resources::Load<AudioClip>("audio/sfx/select");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->streamed());
    EXPECT_EQ(effect->data.size(), size_t{2 * rate});

    // Read in odd blocks through the loop point: the frames of the file, then its start again.
    auto stream = music->OpenStream();
    ASSERT_NE(stream, nullptr);
    // Starts 1234 frames before the end, so a read of 3000 has to cross the loop point.
    ASSERT_TRUE(stream->Seek(frames - 1234));
    int64_t position = frames - 1234;
    bool damaged = false;
    std::vector<float> got(3000);
    // The 1234 frames up to the end are followed by 1766 from the start, all in one call. The
    // position is updated to 1766, and the flag would report unreadable data.
    ASSERT_EQ(stream->ReadLooping(got.data(), 3000, 1, frames, true, position, damaged), 3000);
    EXPECT_FALSE(damaged);
    EXPECT_EQ(position, 3000 - 1234);
    for (int i = 0; i < 3000; ++i)
        ASSERT_FLOAT_EQ(got[static_cast<size_t>(i)], ramp[static_cast<size_t>((frames - 1234 + i) % frames)]) << i;
    // Without a loop the end is the end.
    position = frames - 100;
    // The stream and the position variable are set to the same frame before reading.
    ASSERT_TRUE(stream->Seek(position));
    // Only 100 frames remain, so the call returns fewer than the 3000 asked for, without reporting
    // damage.
    EXPECT_EQ(stream->ReadLooping(got.data(), 3000, 1, frames, false, position, damaged), 100);
    EXPECT_FALSE(damaged);
}

TEST_F(SndfileClipLoaderTest, ACutOffMusicFilePlaysWhatCanBeRead) {
    const int rate = 22050;
    std::vector<float> tone(static_cast<size_t>(10 * rate));
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.4f * std::sin(static_cast<float>(i) * 0.05f);
    const fs::path whole = root / "audio/music/whole.ogg";
    // Builds the stereo data in place by following each tone value with its negative.
    Write(whole, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, rate, [&] {
        std::vector<float> stereo;
        for (float v : tone) stereo.insert(stereo.end(), {v, -v});
        return stereo;
    }());
    // Half a download: the header gives no usable length any more.
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Keeps the first half of the bytes, so the stream breaks off before its last pages.
    std::ofstream(root / "audio/music/background.ogg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);

    auto clip = Resources::Load<AudioClip>("audio/music/background");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels, 2);
    // Half the bytes should hold roughly five of the ten seconds. The bounds are wide because
    // compressed size does not follow time exactly.
    EXPECT_GT(clip->lengthSeconds(), 2.0);
    EXPECT_LT(clip->lengthSeconds(), 8.0);
    // Either way of loading is accepted; a clip decoded into memory must hold two values per
    // frame.
    if (!clip->streamed()) {
        EXPECT_EQ(clip->data.size(), static_cast<size_t>(clip->samples) * 2);
    }
    // A partly readable file counts as loaded, so no such warning may appear.
    EXPECT_EQ(LinesWith("not loaded"), 0);
}

}  // namespace
}  // namespace engine
