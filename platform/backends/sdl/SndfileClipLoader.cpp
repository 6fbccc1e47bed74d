#include "platform/backends/sdl/SndfileClipLoader.h"

#include <sndfile.h>

#include <set>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/backends/sdl/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {
// Half an hour of 48 kHz stereo: more than any clip the app has, and a bound for a damaged header.
constexpr sf_count_t kMaxSamples = sf_count_t{48000} * 2 * 60 * 30;
}  // namespace

std::shared_ptr<AudioClip> SndfileClipLoader::LoadFile(const std::filesystem::path& file,
                                                       const std::string& name, std::string& error) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0 ||
        info.frames * info.channels > kMaxSamples) {
        error = "unsupported layout (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.samplerate) + " Hz, " + std::to_string(info.frames) + " frames)";
    } else {
        std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
        const sf_count_t read = sf_readf_float(sf, samples.data(), info.frames);
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(0, read) * info.channels));
        clip = AudioClip::FromSamples(name, std::move(samples), info.channels, info.samplerate);
        if (!clip) error = "not a usable sound";
    }
    sf_close(sf);
    return clip;
}

void SndfileClipLoader::Install(const std::filesystem::path& contentDir) {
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
            if (!clip && reported->insert(path).second)
                Log::Warning("sound \"" + path + "\" not loaded: " + error);
            return clip;
        });
}

}  // namespace engine
