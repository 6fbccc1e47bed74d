/*
 * Fills a block from a stream in pieces, rewinding whenever a looping sound reaches its length.
 * With length 100, position 90 and 30 frames wanted, it reads 10, seeks to 0, reads 20 and leaves
 * position at 20.
 */
#include "platform/audio/AudioStream.h"

#include <algorithm>

namespace engine {

int AudioStream::ReadLooping(float* out, int frames, int channels, int64_t length, bool loop,
                             int64_t& position, bool& damaged) {
    int written = 0;
    while (written < frames && !damaged && length > 0) {
        if (position >= length) {
            if (!loop) break;
            if (!Seek(0)) {
                damaged = true;
                break;
            }
            position = 0;
        }
        // Never past the length, so the loop point is the same on every pass.
        const int want = static_cast<int>(std::min<int64_t>(frames - written, length - position));
        // Frames are counted, but out points at single values: after 100 frames in 2 channels,
        // writing goes on at out + 200.
        const int got = Read(out + static_cast<size_t>(written) * static_cast<size_t>(channels), want);
        // At least one frame was wanted, so an empty read means the sound gave out early; without
        // the break the loop would never end.
        if (got <= 0) {
            damaged = true;
            break;
        }
        written += got;
        position += got;
    }
    return written;
}

}  // namespace engine
