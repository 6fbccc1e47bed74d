#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Sound clips from files of the content folder, decoded with libsndfile: the resource
// "audio/sfx/select" is <content>/audio/sfx/select.wav, or else .ogg.
class SndfileClipLoader {
public:
    // Makes Resources::Load<AudioClip> read from `contentDir`. A missing or unreadable file gives
    // nullptr and one warning per path.
    static void Install(const std::filesystem::path& contentDir);

    // nullptr, with the reason in `error`, when the file cannot be decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, const std::string& name,
                                               std::string& error);
};

}  // namespace engine
