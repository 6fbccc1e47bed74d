#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/backends/sdl/OpenAlAudioBackend.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// Log lines that contain `text` (Log::Count wants the whole line).
int LinesWith(const std::string& text) {
    int n = 0;
    for (const auto& e : Log::Captured()) n += e.text.find(text) != std::string::npos;
    return n;
}

// OpenAL Soft's "null" driver is a real device that mixes into nothing, so the backend runs the same
// way on a machine without a sound card.
class OpenAlAudioBackendTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    std::unique_ptr<OpenAlAudioBackend> OpenDevice() {
        auto device = OpenAlAudioBackend::Open();
        if (!device) ADD_FAILURE() << "OpenAL Soft's null device did not open";
        return device;
    }
    static std::shared_ptr<AudioClip> Clip(int channels, double seconds, int frequency = 8000) {
        std::vector<float> data(static_cast<size_t>(seconds * frequency) * static_cast<size_t>(channels),
                                0.25f);
        return AudioClip::FromSamples("tone", std::move(data), channels, frequency);
    }
    // Seek, play, pause and stop as sources use them, on a voice of a clip 10 s long.
    static void ExpectTransport(OpenAlAudioBackend& device, VoiceId v) {
        // A position asked for while stopped is where the next play starts.
        device.Seek(v, 4.0);
        EXPECT_DOUBLE_EQ(device.Position(v), 4.0);
        device.Play(v);
        EXPECT_EQ(device.State(v), VoiceState::Playing);
        EXPECT_GE(device.Position(v), 4.0);
        device.Pause(v);
        EXPECT_EQ(device.State(v), VoiceState::Paused);
        device.Seek(v, 2.5);
        EXPECT_NEAR(device.Position(v), 2.5, 1e-3);
        device.Seek(v, 99);  // past the end: the last sample
        EXPECT_NEAR(device.Position(v), 10.0, 1e-2);
        device.Play(v);
        EXPECT_EQ(device.State(v), VoiceState::Playing);
        device.Stop(v);
        EXPECT_EQ(device.State(v), VoiceState::Stopped);
        EXPECT_EQ(device.Position(v), 0);
    }
    static float SourceFloat(const OpenAlAudioBackend& b, VoiceId v, ALenum param) {
        ALfloat value = -1;
        alGetSourcef(b.sourceOf(v), param, &value);
        return value;
    }
};

TEST_F(OpenAlAudioBackendTest, WithoutADeviceTheProgramRunsSilentlyAfterOneWarning) {
    std::unique_ptr<AudioBackend> backend = OpenAlAudioBackend::OpenOrSilent("no such sound device");
    ASSERT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(LinesWith("no sound device could be opened"), 1);
    EXPECT_TRUE(Log::Contains("no sound device could be opened", LogLevel::Warning));
    // The silent backend still plays: sources behave the same without sound.
    VoiceId v = backend->CreateVoice(Clip(1, 1));
    backend->Play(v);
    EXPECT_EQ(backend->State(v), VoiceState::Playing);
}

TEST_F(OpenAlAudioBackendTest, VoiceSettingsAndTransportReachTheOpenAlSource) {
    auto device = OpenDevice();
    if (!device) return;
    VoiceId v = device->CreateVoice(Clip(1, 10));
    ASSERT_NE(v, kNoVoice);
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
    EXPECT_EQ(device->Position(v), 0);

    device->SetGain(v, 0.4f);
    device->SetPitch(v, 1.5f);
    EXPECT_FLOAT_EQ(SourceFloat(*device, v, AL_GAIN), 0.4f);
    EXPECT_FLOAT_EQ(SourceFloat(*device, v, AL_PITCH), 1.5f);
    device->SetGain(v, 3.f);    // out of range: clamped
    device->SetPitch(v, -2.f);  // held still
    EXPECT_FLOAT_EQ(SourceFloat(*device, v, AL_GAIN), 1.f);
    EXPECT_FLOAT_EQ(SourceFloat(*device, v, AL_PITCH), 0.f);
    device->SetPitch(v, 1.f);
    device->SetLoop(v, true);
    ALint looping = AL_FALSE;
    alGetSourcei(device->sourceOf(v), AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);

    ExpectTransport(*device, v);

    device->DestroyVoice(v);
    EXPECT_EQ(device->voiceCount(), 0);
    // Ids that are gone (or never were) answer as stopped voices and change nothing.
    device->Play(v);
    device->SetGain(12345, 1);
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
    EXPECT_EQ(device->Position(12345), 0);
}

TEST_F(OpenAlAudioBackendTest, ClipsShareOneBufferWhichGoesWithTheClip) {
    auto device = OpenDevice();
    if (!device) return;
    auto mono = Clip(1, 0.5);
    auto stereo = Clip(2, 0.5);
    auto surround = Clip(6, 0.5);  // mixed down to mono
    auto empty = AudioClip::FromSamples("empty", {}, 1, 8000);
    VoiceId a = device->CreateVoice(mono);
    VoiceId b = device->CreateVoice(mono);
    VoiceId c = device->CreateVoice(stereo);
    VoiceId d = device->CreateVoice(surround);
    VoiceId e = device->CreateVoice(empty);
    for (VoiceId v : {a, b, c, d, e}) EXPECT_NE(v, kNoVoice);
    EXPECT_EQ(device->bufferCount(), 4);
    EXPECT_EQ(device->voiceCount(), 5);
    EXPECT_EQ(device->CreateVoice(nullptr), kNoVoice);

    for (VoiceId v : {c, d, e}) device->DestroyVoice(v);
    stereo.reset();
    surround.reset();
    empty.reset();
    device->CreateVoice(mono);  // buffers of clips that are gone are released on the next upload
    EXPECT_EQ(device->bufferCount(), 1);
}

// A sound held in memory that gives out after `readable` frames, as a damaged file does.
class MemoryStream : public AudioStream {
public:
    MemoryStream(std::vector<float> frames, int64_t readable, std::shared_ptr<int> reads = nullptr)
        : frames_(std::move(frames)), readable_(readable), reads_(std::move(reads)) {}
    int Read(float* out, int frames) override {
        if (reads_) ++*reads_;
        const int64_t n = std::clamp<int64_t>(std::min<int64_t>(readable_, static_cast<int64_t>(frames_.size())) - at_, 0, frames);
        std::copy_n(frames_.begin() + at_, n, out);
        at_ += n;
        return static_cast<int>(n);
    }
    bool Seek(int64_t frame) override {
        at_ = frame;
        return frame >= 0 && frame <= static_cast<int64_t>(frames_.size());
    }

private:
    std::vector<float> frames_;
    int64_t readable_;
    std::shared_ptr<int> reads_;
    int64_t at_ = 0;
};

std::shared_ptr<AudioClip> StreamedClip(int frames, int frequency, int64_t readable,
                                        std::shared_ptr<int> reads = nullptr) {
    return AudioClip::Streamed("music", frames, 1, frequency, [frames, readable, reads] {
        return std::make_unique<MemoryStream>(std::vector<float>(static_cast<size_t>(frames), 0.5f), readable,
                                              reads);
    });
}

class OpenAlStreamTest : public OpenAlAudioBackendTest {
protected:
    static constexpr int kRate = 8000;
    // Renders `seconds` of the mix in blocks of a 60th of a second, the backend updated before each as
    // the app does once a frame; the left channel of every frame.
    std::vector<float> Play(OpenAlAudioBackend& device, double seconds) {
        std::vector<float> heard;
        std::vector<float> block(2 * kRate / 60);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            device.Update(1.0 / 60);
            device.Render(block.data(), kRate / 60);
            for (size_t f = 0; f < block.size(); f += 2) heard.push_back(block[f]);
        }
        return heard;
    }
};

TEST_F(OpenAlStreamTest, AStreamedLoopPlaysOnWithoutAGapAcrossItsLoopPoint) {
    auto device = OpenAlAudioBackend::OpenLoopback(kRate);
    if (!device) GTEST_SKIP() << "no loopback device in this OpenAL";
    // Two seconds, longer than the queue the backend keeps, looped three times over.
    auto clip = StreamedClip(2 * kRate, kRate, 2 * kRate);
    VoiceId v = device->CreateVoice(clip);
    ASSERT_NE(v, kNoVoice);
    device->SetLoop(v, true);
    device->Play(v);
    const std::vector<float> heard = Play(*device, 6.5);
    // A steady level (the device pans the mono sound to both sides): any gap or click at a loop point
    // shows as a frame far from it.
    const float level = heard[kRate / 2];
    EXPECT_GT(level, 0.2f);
    int off = 0;
    for (size_t f = 256; f < heard.size(); ++f) off += std::abs(heard[f] - level) > 0.02f;
    EXPECT_EQ(off, 0);
    EXPECT_EQ(device->State(v), VoiceState::Playing);
    EXPECT_LT(device->Position(v), 2.0);
    EXPECT_NEAR(device->Position(v), 0.5, 0.2);

    // Without the loop it ends at the end of the clip and is quiet after.
    device->Stop(v);
    device->SetLoop(v, false);
    device->Play(v);
    const std::vector<float> once = Play(*device, 3);
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
    EXPECT_NEAR(once[kRate], level, 0.02f);
    EXPECT_NEAR(once[once.size() - 10], 0.f, 1e-3);
    EXPECT_EQ(LinesWith("music"), 0);
}

TEST_F(OpenAlStreamTest, ADamagedStreamStopsQuietlyWithOneLogLine) {
    auto device = OpenAlAudioBackend::OpenLoopback(kRate);
    if (!device) GTEST_SKIP() << "no loopback device in this OpenAL";
    // The file gives out at 1.5 s of 4: what was read plays, then the voice stops instead of looping.
    auto clip = StreamedClip(4 * kRate, kRate, 3 * kRate / 2);
    VoiceId v = device->CreateVoice(clip);
    device->SetLoop(v, true);
    device->Play(v);
    const std::vector<float> heard = Play(*device, 3);
    EXPECT_GT(heard[kRate], 0.2f);
    EXPECT_NEAR(heard[heard.size() - 10], 0.f, 1e-3);
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
    Play(*device, 1);
    device->Play(v);  // again: the same damage, not a second line
    Play(*device, 3);
    EXPECT_EQ(LinesWith("sound \"music\" is damaged"), 1);
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
}

TEST_F(OpenAlStreamTest, ADeviceThatDisappearsEndsEverySoundWithOneLogLineAndTheFramesGoOn) {
    auto opened = OpenAlAudioBackend::OpenLoopback(kRate);
    if (!opened) GTEST_SKIP() << "no loopback device in this OpenAL";
    OpenAlAudioBackend& device = *opened;
    bool present = true;
    device.SetConnectionCheck([&present] { return present; });
    AudioSystem::SetBackend(std::move(opened));
    AudioSystem::Install(world());
    // Streamed music and a plain effect, both looping, as the menu plays them.
    auto reads = std::make_shared<int>(0);
    auto& music = world().CreateObject("Music").AddComponent<AudioSource>();
    music.setClip(StreamedClip(4 * kRate, kRate, 4 * kRate, reads));
    auto& effect = world().CreateObject("Effect").AddComponent<AudioSource>();
    effect.setClip(Clip(1, 10, kRate));
    for (AudioSource* s : {&music, &effect}) {
        s->setLoop(true);
        s->Play();
    }
    std::vector<float> block(2 * kRate / 60);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            device.Render(block.data(), kRate / 60);
        }
        return block[0];
    };
    EXPECT_GT(frames(60), 0.4f);  // both heard

    present = false;
    const int readsBefore = *reads;
    EXPECT_NEAR(frames(2), 0.f, 1e-3);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(effect.isPlaying());
    // Nothing is read for a device that is gone, so no frame can wait on the music file.
    EXPECT_EQ(*reads, readsBefore);
    // Playing again stays silent and is not a second line; the frames go on.
    music.Play();
    effect.Play();
    EXPECT_NEAR(frames(60), 0.f, 1e-3);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(*reads, readsBefore);
    EXPECT_EQ(LinesWith("the sound device is gone"), 1);
    AudioSystem::SetBackend(nullptr);
}

TEST_F(OpenAlStreamTest, AStreamedVoiceSeeksPausesAndReadsItsPositionOnTheDevice) {
    auto device = OpenDevice();
    if (!device) return;
    auto clip = StreamedClip(10 * kRate, kRate, 10 * kRate);
    VoiceId v = device->CreateVoice(clip);
    ASSERT_NE(v, kNoVoice);
    ExpectTransport(*device, v);
    device->DestroyVoice(v);
    EXPECT_EQ(device->voiceCount(), 0);
}

}  // namespace
}  // namespace engine
