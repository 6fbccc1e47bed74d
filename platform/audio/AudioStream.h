#pragma once
#include <cstdint>

namespace engine {

// A long sound read a block at a time instead of decoded whole; each voice that plays a streamed
// clip reads through its own one.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Up to `frames` frames, interleaved, into `out`; fewer only at the end of the sound or where the
    // file is damaged, 0 there.
    virtual int Read(float* out, int frames) = 0;
    // The next Read starts at `frame`; false when the sound cannot be moved there.
    virtual bool Seek(int64_t frame) = 0;

    // Fills `frames` frames from frame `position` of a sound `length` frames long, going on from its
    // start at the end when `loop`, so a loop has no gap. Returns the frames written and moves
    // `position` on; fewer than asked at the end of a sound that does not loop, or when the sound
    // gives out before its length (`damaged` is then set and nothing more is read).
    int ReadLooping(float* out, int frames, int channels, int64_t length, bool loop, int64_t& position,
                    bool& damaged);
};

}  // namespace engine
