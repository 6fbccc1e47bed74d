/*
 * Takes each picture from request to screen through a list of entries. Load only queues an entry;
 * Pump starts its job and, on a later pass or the same one, binds the finished result to the image
 * on the main thread. Finish does both steps at once for a single picture. An entry's ticket marks
 * whether its job has started, which decides where new fills go. Jobs share no entry data except
 * the drop flag, so an entry may be destroyed while its job still runs.
 */
#include "coloring/PictureLoader.h"

#include <atomic>
#include <functional>
#include <utility>

#include "coloring/FloodFill.h"
#include "coloring/ShapesCanvas.h"
#include "coloring/ShapesManager.h"
#include "platform/core/BackgroundLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

namespace Tintery {

PictureLoader::Mode PictureLoader::mode = PictureLoader::Mode::Threads;

ENGINE_STATIC_RESET(Tintery_PictureLoader) {
    PictureLoader::mode = PictureLoader::Mode::Threads;
}

namespace {

using engine::Sprite;
using engine::Texture2D;

// Two workers: an album decodes in a fraction of the pause before its table shows, and the machine
// keeps a core for the frame.
engine::BackgroundLoader& Workers() {
    // Created on first use, so runs that stay in Inline or Manual mode start no worker threads.
    static engine::BackgroundLoader workers(2);
    return workers;
}

struct Result {
    std::shared_ptr<Texture2D> line, painted;
};

// Everything a job reads: its own copies, or pixels nobody writes (a cached line picture).
struct Job {
    std::string path;
    std::shared_ptr<const Texture2D> source;
    std::function<std::shared_ptr<Texture2D>(const std::string&)> decode;
    std::vector<PictureLoader::Fill> fills;
    // Shared with the entry, because the job may outlive it.
    std::shared_ptr<std::atomic<bool>> dropped;

    // Returns null when dropped before it began, and a Result without `painted` when decoding gave
    // nothing. Bind treats both as a sign to load the picture itself. The flag is read once, so a
    // job past this point runs to its end.
    std::shared_ptr<void> operator()() const {
        if (dropped->load()) return nullptr;
        auto r = std::make_shared<Result>();
        if (!source) {
            r->line = decode ? decode(path) : nullptr;
            if (!r->line) return r;  // the main thread loads it again and says why
        }
        const Texture2D& line = source ? *source : *r->line;
        // Fills go on a copy; the line picture must stay unpainted because the shape keeps it as
        // its sprite and the cache may share it.
        r->painted = line.Clone();
        // Order matters: a later fill may land on pixels an earlier one has recoloured.
        for (const PictureLoader::Fill& f : fills)
            FloodFill::FillPixels(r->painted->data(), r->painted->width(), r->painted->height(), f.position,
                                  f.newColor, f.oldColor);
        return r;
    }
};

std::shared_ptr<Sprite> WholeSprite(const std::shared_ptr<Texture2D>& texture) {
    auto sprite = Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    // Bind names the picture object after its sprite, so the texture's name is carried over.
    sprite->name = texture->name;
    return sprite;
}

}  // namespace

struct PictureLoader::Entry {
    engine::Ref<ShapesManager> store;
    int album = -1, shape = -1;
    std::string path;
    engine::Ref<engine::Image> image;
    std::vector<Fill> fills;      // handed over before the start: the job replays them (kept in case it fails)
    std::vector<Fill> lateFills;  // after it: replayed here when the picture is given out
    // Set by Start when the picture was already in memory; Bind then needs no line picture from
    // the job.
    std::shared_ptr<Sprite> cached;
    // Null until Start has run.
    std::shared_ptr<engine::BackgroundLoader::Ticket> ticket;
    std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
};

PictureLoader::PictureLoader() = default;

PictureLoader::~PictureLoader() {
    Clear();
}

void PictureLoader::Load(const engine::Ref<ShapesManager>& store, int album, int shape, std::string path,
                         const engine::Ref<engine::Image>& image) {
    auto e = std::make_unique<Entry>();
    e->store = store;
    e->album = album;
    e->shape = shape;
    e->path = std::move(path);
    e->image = image;
    entries_.push_back(std::move(e));
}

bool PictureLoader::Replay(int album, int shape, const std::vector<Fill>& fills) {
    for (auto& e : entries_) {
        if (e->album != album || e->shape != shape) continue;
        // A started job has its own copy of `fills`, so additions there would not reach it. With A
        // and B handed over before the start and C after it, the job paints A and B, and Bind adds
        // C.
        std::vector<Fill>& to = e->ticket ? e->lateFills : e->fills;
        to.insert(to.end(), fills.begin(), fills.end());
        return true;
    }
    return false;
}

bool PictureLoader::Loading(int album, int shape) const {
    for (const auto& e : entries_)
        if (e->album == album && e->shape == shape) return true;
    return false;
}

void PictureLoader::Finish(int album, int shape) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->album != album || (*it)->shape != shape) continue;
        // Taken out of the list before binding, so the picture no longer counts as loading while
        // Bind works on it.
        std::unique_ptr<Entry> e = std::move(*it);
        entries_.erase(it);
        if (!e->ticket) Start(*e);
        Bind(*e);  // a job no worker has taken runs here
        return;
    }
}

void PictureLoader::Clear() {
    // The flag must be raised before the entries go, since afterwards nothing here can reach the
    // jobs. A job not yet begun then returns at once, and the result of a running one is never
    // bound.
    for (auto& e : entries_) e->dropped->store(true);
    entries_.clear();
    local_.reset();
}

// Leaves the entry with a ticket in every mode, which Bind and the second half of Pump rely on.
// The lookups run here on the main thread; the job gets only pixels or a decoder. If there is no
// decoder either, the job returns an empty Result and Bind loads the picture.
void PictureLoader::Start(Entry& e) {
    Job job;
    job.path = e.path;
    // A picture already in memory (loaded ahead, or given by the content) is only copied.
    e.cached = engine::Resources::Cached<Sprite>(e.path);
    if (e.cached && e.cached->texture())
        job.source = e.cached->texture();
    else if (auto texture = engine::Resources::Cached<Texture2D>(e.path))
        job.source = texture;
    else
        job.decode = engine::Resources::BackgroundLoaderOf<Texture2D>();
    // Only the texture was cached, so its sprite is made here. The cast is needed because a sprite
    // takes a non-const texture; the job itself still only reads it.
    if (job.source && !e.cached) e.cached = WholeSprite(std::const_pointer_cast<Texture2D>(job.source));
    job.fills = e.fills;
    job.dropped = e.dropped;
    if (mode == Mode::Threads) {
        e.ticket = Workers().Run(std::move(job));
        return;
    }
    if (!local_) local_ = std::make_unique<engine::BackgroundLoader>(0);
    e.ticket = local_->Run(std::move(job));
    // Asking for the result runs the job now; the ticket keeps it for Bind.
    if (mode == Mode::Inline) e.ticket->Get();
}

// Needs a started entry. Get waits for the job or runs it, then the target is checked before any
// sprite is made.
void PictureLoader::Bind(Entry& e) {
    auto r = std::static_pointer_cast<Result>(e.ticket->Get());
    ShapesManager::Shape* shape = ShapesManager::ShapeRef{e.store, e.album, e.shape}.get();
    engine::Image* image = e.image.get();
    // The object was rebuilt or destroyed (the album was left): the picture is nobody's now.
    if (!shape || !image || shape->history.imageReference.get() != image) return;

    std::shared_ptr<Sprite> line = e.cached;
    if (!line && r && r->line) line = WholeSprite(r->line);
    std::shared_ptr<Texture2D> painted = r ? r->painted : nullptr;
    std::vector<Fill> rest = std::move(e.lateFills);
    // The job was dropped or could not decode. If this load fails too, the shape's reference is
    // cleared before the object is destroyed, so the history does not point at it.
    if (!line) {
        line = engine::Resources::Load<Sprite>(e.path);
        if (!line || !line->texture()) {
            engine::Log::Warning("coloring picture " + e.path + " is missing from the content; its tile stays empty");
            shape->history.imageReference.reset();
            engine::Destroy(&image->gameObject());
            return;
        }
    }
    if (!painted) {
        // Loaded here after all: the whole replay runs here.
        painted = line->texture()->Clone();
        // Early fills go in front of the late ones to keep the order they were handed over: A, B
        // and then C.
        rest.insert(rest.begin(), e.fills.begin(), e.fills.end());
    }
    for (const Fill& f : rest) FloodFill::FillTexture(*painted, f.position, f.newColor, f.oldColor);
    shape->sprite = line;
    image->gameObject().setName(line->name);
    image->sprite = ShapesCanvas::PaintedSprite(*line, painted);
}

// Starting comes first, so an Inline load is started and given out in the same call. The second
// loop erases an entry before binding it and keeps the next iterator, so Bind must not add to or
// remove from the list.
void PictureLoader::Pump() {
    for (auto& e : entries_)
        if (!e->ticket) Start(*e);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!(*it)->ticket->ready()) {
            ++it;
            continue;
        }
        std::unique_ptr<Entry> e = std::move(*it);
        it = entries_.erase(it);
        Bind(*e);
    }
}

int PictureLoader::RunJobs(int count) {
    int ran = 0;
    for (auto& e : entries_) {
        if (ran >= count) break;
        if (!e->ticket || e->ticket->ready()) continue;
        // The result stays in the ticket and reaches the screen at the next Pump. Entries that
        // have not been started are skipped, so a Pump must come before this call as well.
        e->ticket->Get();
        ++ran;
    }
    return ran;
}

}  // namespace Tintery
