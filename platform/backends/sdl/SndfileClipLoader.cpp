/*
 * Loads sound files into AudioClip objects and hooks this into the resource system. The loader set
 * by Install finds the file and calls LoadFile, which checks the header and then chooses: long
 * seekable sounds become streamed clips, the rest are decoded by ReadAll. A streamed clip keeps
 * only the path and opens the file anew for each stream, so it does not depend on the handle used
 * for the check. Failures travel back as text, which the loader logs.
 */
#include "platform/backends/sdl/SndfileClipLoader.h"

#include <sndfile.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/backends/sdl/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {
// Half an hour of 48 kHz stereo: more than any clip the app has, and a bound for a damaged header.
constexpr sf_count_t kMaxSamples = sf_count_t{48000} * 2 * 60 * 30;
// LoadFile refuses headers beyond these two limits.
constexpr int kMaxChannels = 64;
constexpr int kMaxRate = 768000;
// Sounds longer than this are streamed; effects stay decoded, as they start at once and overlap.
constexpr double kStreamSeconds = 5;
// Counted in frames, so a stereo file is read 32768 floats at a time.
constexpr sf_count_t kReadBlock = 16384;

// Owns the open file and closes it once, which is why it cannot be copied. The handle passed in
// must not be null.
class SndfileStream : public AudioStream {
public:
    explicit SndfileStream(SNDFILE* sf) : sf_(sf) {}
    ~SndfileStream() override { sf_close(sf_); }
    SndfileStream(const SndfileStream&) = delete;
    SndfileStream& operator=(const SndfileStream&) = delete;

    // Counts frames, not floats: `out` needs room for frames times the channel count. Zero means
    // the end or a failed read.
    int Read(float* out, int frames) override {
        return static_cast<int>(std::max<sf_count_t>(0, sf_readf_float(sf_, out, frames)));
    }
    // sf_seek returns the new position, or -1 on failure, so only an exact match is success.
    bool Seek(int64_t frame) override { return sf_seek(sf_, frame, SEEK_SET) == frame; }

private:
    SNDFILE* sf_;
};

// Reads block by block until the file ends or gives out, so a file whose header lies about its length
// (a cut-off download reports an unknown one) still plays what it holds.
std::vector<float> ReadAll(SNDFILE* sf, int channels, sf_count_t expected) {
    // The limit is in samples of all channels together: 172,800,000 of them are 86,400,000 stereo
    // frames. Channels must be at least 1 here.
    const sf_count_t cap = kMaxSamples / channels;
    std::vector<float> samples;
    // The expected length only saves reallocations; the loop does not trust it. A value of -1
    // means unknown.
    if (expected >= 0 && expected <= cap) samples.reserve(static_cast<size_t>(expected * channels));
    sf_count_t frames = 0;
    while (frames < cap) {
        const sf_count_t block = std::min(kReadBlock, cap - frames);
        // Grows by a full block before each read, as the library writes straight into the vector.
        // A file of 20000 frames gives 16384, then 3616, then 0, and the resize after the loop
        // cuts the unused tail.
        samples.resize(static_cast<size_t>((frames + block) * channels));
        const sf_count_t got = sf_readf_float(sf, samples.data() + frames * channels, block);
        if (got <= 0) break;
        frames += got;
    }
    samples.resize(static_cast<size_t>(frames * channels));
    return samples;
}
}  // namespace

std::shared_ptr<AudioClip> SndfileClipLoader::LoadFile(const std::filesystem::path& file,
                                                       const std::string& name, std::string& error) {
    // libsndfile wants the format field zeroed when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        // There is no handle after a failed open; passing null asks for the error of that attempt.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    // Every count from the header is checked before it is used in arithmetic.
    const bool layoutOk = info.channels >= 1 && info.channels <= kMaxChannels && info.samplerate >= 1 &&
                          info.samplerate <= kMaxRate;
    // layoutOk comes first because it rules out a division by zero channels.
    const bool lengthKnown = layoutOk && info.frames >= 0 && info.frames <= kMaxSamples / info.channels;
    if (!layoutOk) {
        error = "unsupported layout (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.samplerate) + " Hz)";
    } else if (lengthKnown && info.seekable &&
               static_cast<double>(info.frames) > kStreamSeconds * info.samplerate) {
        const std::filesystem::path path = file;
        // The frame count fits an int, as lengthKnown caps it at 172,800,000. At 44100 Hz a sound
        // of 220500 frames is still decoded and one of 220501 is streamed.
        clip = AudioClip::Streamed(name, static_cast<int>(info.frames), info.channels, info.samplerate,
                                   [path]() -> std::unique_ptr<AudioStream> {
                                       SF_INFO again{};
                                       SNDFILE* s = sf_open(path.c_str(), SFM_READ, &again);
                                       if (!s) return nullptr;
                                       return std::make_unique<SndfileStream>(s);
                                   });
    } else {
        std::vector<float> samples = ReadAll(sf, info.channels, lengthKnown ? info.frames : -1);
        // Nothing read is an error only if the header promised something; a file that declares
        // zero frames goes on to FromSamples.
        if (samples.empty() && info.frames != 0) {
            error = "no sound could be read";
        } else {
            clip = AudioClip::FromSamples(name, std::move(samples), info.channels, info.samplerate);
            if (!clip) error = "not a usable sound";
        }
    }
    // All branches after a successful open meet here, so the handle is closed whether a clip was
    // made or not.
    sf_close(sf);
    return clip;
}

void SndfileClipLoader::Install(const std::filesystem::path& contentDir) {
    // Held by shared pointer so that copies of the loader function share one set of reported
    // paths.
    auto reported = std::make_shared<std::set<std::string>>();
    Resources::SetLoader<AudioClip>(
        [contentDir, reported](const std::string& path) -> std::shared_ptr<AudioClip> {
            auto file = ContentPath::Find(contentDir, path, {".wav", ".ogg"});
            std::string error;
            std::shared_ptr<AudioClip> clip;
            if (!file) {
                error = "no file " + (contentDir / path).string() + ".wav or .ogg";
            } else {
                const std::string name = std::filesystem::path(path).filename().string();
                clip = LoadFile(*file, name, error);
            }
            // The insert runs only for a failed load, and its result is true just the first time a
            // path is added.
            if (!clip && reported->insert(path).second)
                Log::Warning("sound \"" + path + "\" not loaded: " + error);
            return clip;
        });
}

}  // namespace engine
