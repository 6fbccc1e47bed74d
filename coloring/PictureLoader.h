#pragma once
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class BackgroundLoader;
class Image;
}  // namespace engine

namespace Tintery {

class ShapesManager;

// Loads the open album's pictures off the main thread. A job decodes a line picture, copies it and
// replays on the copy the fills handed over before it started: pixel work only. The main thread
// then makes the sprites and gives them to the store's picture and to its picture object, both
// fixed when the load was asked for, so a result whose object is gone (the album was left) lands
// nowhere. A picture shows nothing until its whole replay is on it.
class PictureLoader {
public:
    // Threads: worker threads run the jobs. Inline: the main thread runs each job as it starts.
    // Manual: started jobs wait for RunJobs, so tests can step the loader.
    enum class Mode { Threads, Inline, Manual };
    static Mode mode;

    struct Fill {
        engine::Vec2 position;
        engine::Color32 newColor, oldColor;
    };

    PictureLoader();
    // Drops every load; a job already on a worker finishes into nothing.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Loads picture `shape` of album `album` of `store` from `path` for `image`; it starts at the next
    // Pump.
    void Load(const engine::Ref<ShapesManager>& store, int album, int shape, std::string path,
              const engine::Ref<engine::Image>& image);
    // Fills to replay on the picture once loaded, in order, after those handed over before; false
    // when the picture is not loading.
    bool Replay(int album, int shape, const std::vector<Fill>& fills);
    bool Loading(int album, int shape) const;
    // The picture loaded and given to its object now, waiting for it if a worker has it.
    void Finish(int album, int shape);
    void Clear();

    // Main thread, once a frame: starts the loads asked for and gives out the finished ones.
    void Pump();
    // Manual mode: runs up to `count` started jobs here and now; how many ran.
    int RunJobs(int count = INT_MAX);
    // Loads not yet given out.
    int pending() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry;
    void Start(Entry& e);
    void Bind(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    // Inline and manual modes: a loader without threads, whose jobs run when their result is asked for.
    std::unique_ptr<engine::BackgroundLoader> local_;
};

}  // namespace Tintery
