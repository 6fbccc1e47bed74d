#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Sound clips from files of the content folder, read with libsndfile: the resource
// "audio/sfx/select" is <content>/audio/sfx/select.wav, or else .ogg. Sounds longer than a few seconds
// are streamed from the file as they play; shorter ones are decoded whole.
class SndfileClipLoader {
public:
    // Makes Resources::Load<AudioClip> read from `contentDir`. A missing or unreadable file gives
    // nullptr and one warning per path.
    static void Install(const std::filesystem::path& contentDir);

    // nullptr, with the reason in `error`, when the file cannot be decoded. A file that ends before the
    // length its header gives (or gives none) is what can be read of it.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, const std::string& name,
                                               std::string& error);
};

}  // namespace engine
