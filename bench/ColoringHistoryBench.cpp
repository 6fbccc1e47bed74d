// Opening an album replays every stored fill of its pictures in one frame. The replay frame of
// 12 pages of 1024 x 1024 with 200 stored fills each is set against the same 2 400 fills run one by
// one straight on the pixels, and SaveHistory of that album (7 224 records) against writing the
// same bytes to a file and fsyncing it once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FloodFillPictures.h"
#include "coloring/CommonUtil.h"
#include "coloring/DataManager.h"
#include "coloring/FloodFill.h"
#include "coloring/ShapesManager.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"

namespace {

using engine::Color32;
using Element = Tintery::ShapesManager::Shape::History::HistoryElement;

// A page has 16 x 16 = 256 cells, so kFills must stay at or below 256 for each fill of a page to
// get a cell of its own.
constexpr int kPictures = 12;
constexpr int kFills = 200;
constexpr int kSize = 1024;
const Color32 kPalette[] = {
    {231, 76, 60, 255}, {52, 152, 219, 255}, {46, 204, 113, 255}, {241, 196, 15, 255}};

// The album as the app holds it: fill engine, store, one picture object per page.
struct Album {
    Album() {
        engine::Log::SetQuiet(true);
        engine::Statics::ResetAll();
        world = std::make_unique<engine::World>();
        world->CreateObject("FloodFill").AddComponent<Tintery::FloodFill>();
        auto& go = world->CreateObject("ShapesManager1(Clone)");
        store = &go.AddComponent<Tintery::ShapesManager>();
        world->StepFrames(1);
        page = bench_pictures::ColoringPage(kSize);
        store->albums.emplace_back();
        for (int p = 0; p < kPictures; ++p) {
            auto tex = engine::Texture2D::FromPixels(kSize, kSize, page.picture.pixels);
            auto& image = world->CreateUIObject("Shape").AddComponent<engine::Image>();
            image.sprite = engine::Sprite::Create(tex, {0, 0, kSize, kSize});
            Tintery::ShapesManager::Shape shape;
            shape.history.imageReference = &image;
            // 200 of the 256 cells, in a different order on every page.
            for (int i = 0; i < kFills; ++i) {
                // 37 is odd and so shares no factor with 256: the index repeats only after 256
                // steps, and no cell is filled twice on a page. On page 1, fill 7 gives (259 + 11)
                // % 256 = 14, which is column 14, row 0, with its seed at (901.5, 5.25).
                const int cell = (i * 37 + p * 11) % 256;
                const auto [x, y] = page.CellCentre(cell % 16, cell / 16);
                // No palette color is white, so on a restored page each fill meets a white region
                // and changes it.
                shape.history.elements.push_back({{x, y}, kPalette[(i + p) % 4], bench_pictures::kWhite});
            }
            // The pointer is the index of the last element, 199, so the whole history counts as
            // done.
            shape.history.pointer = kFills - 1;
            store->albums[0].shapes.push_back(std::move(shape));
            // Entry p is the texture behind shape p. The benchmarks rely on this shared index to
            // reach a page's pixels.
            textures.push_back(tex);
        }
    }
    ~Album() {
        world.reset();
        engine::SettingsStore::SetInstance(nullptr);
    }
    // Copies the blank page back into the existing textures, so the sprites made from them stay
    // valid, and drops the dirty marks. Without it, a second iteration would start on regions that
    // are already colored.
    void Restore() {
        for (auto& t : textures) {
            std::memcpy(t->data(), page.picture.pixels.data(), page.picture.pixels.size() * sizeof(Color32));
            t->ClearDirty();
        }
    }
    std::unique_ptr<engine::World> world;
    // Points at a component owned by the world, so it must not be used once the world is reset.
    Tintery::ShapesManager* store = nullptr;
    bench_pictures::Page page;
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
};

void BM_ReplayFrame(benchmark::State& state) {
    Album album;
    for (auto _ : state) {
        // Restoring copies 12 x 4 MiB, which would otherwise be counted as replay time.
        state.PauseTiming();
        album.Restore();
        state.ResumeTiming();
        album.store->LoadHistory();
        album.world->Step();  // the frame in which all 2 400 fills run
    }
    // Sanity: the last fill of every page is there.
    for (int p = 0; p < kPictures; ++p) {
        // The last fill of page 0 is i = 199: cell 7363 % 256 = 195, column 3, row 12, so the seed
        // (197.5, 773.25) is read back as pixel (197, 773). A mismatch marks the run as an error,
        // and RatioReporter then keeps no time for it.
        const Element& e = album.store->albums[0].shapes[static_cast<size_t>(p)].history.elements.back();
        if (!(album.textures[static_cast<size_t>(p)]->GetPixel32(
                  static_cast<int>(e.position.x), static_cast<int>(e.position.y)) == e.newColor))
            state.SkipWithError("replay did not fill");
    }
}

// The reference for the replay frame: it walks the same elements in stored order and calls
// FillTexture directly, with no LoadHistory and no world step in the timed part.
void BM_SameFillsOneByOne(benchmark::State& state) {
    Album album;
    for (auto _ : state) {
        state.PauseTiming();
        album.Restore();
        state.ResumeTiming();
        for (int p = 0; p < kPictures; ++p)
            for (const Element& e : album.store->albums[0].shapes[static_cast<size_t>(p)].history.elements)
                benchmark::DoNotOptimize(Tintery::FloodFill::FillTexture(
                    *album.textures[static_cast<size_t>(p)], e.position, e.newColor, e.oldColor));
    }
}

std::filesystem::path BenchDir() {
    // The process id keeps two bench processes running at once out of each other's files. Both
    // save benchmarks use this path and delete it at their end, so each call creates it again.
    auto dir = std::filesystem::temp_directory_path() / ("coloring-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Every save must have work: the positions move by half a pixel between saves.
void Nudge(Album& album, int round) {
    for (auto& shape : album.store->albums[0].shapes)
        for (auto& e : shape.history.elements)
            e.position.x = std::floor(e.position.x) + (round % 2 ? 0.5f : 0.25f);
}

void BM_SaveHistory(benchmark::State& state) {
    const auto dir = BenchDir();
    engine::SettingsStore::SetInstance(std::make_unique<engine::SettingsStore>(dir / "settings.db"));
    Album album;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Nudge(album, round++);
        state.ResumeTiming();
        Tintery::DataManager::SaveHistory(album.store);
    }
    // Lets go of the store before its directory is deleted. The album is still alive here, and its
    // destructor clears the instance again.
    engine::SettingsStore::SetInstance(nullptr);
    std::filesystem::remove_all(dir);
}

// The bytes a save hands over: every key and value text.
std::string SavedBytes(Album& album) {
    // Each page adds 2 + 3 x 200 = 602 records, 7 224 for the album. The key names are spelled out
    // here, so they have to follow any change to the ones SaveHistory writes.
    std::string bytes;
    const auto& shapes = album.store->albums[0].shapes;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const std::string p = Tintery::DataManager::ShapePrefix(0, static_cast<int>(s));
        const auto& h = shapes[s].history;
        bytes += p + "-HistoryPointer" + std::to_string(h.pointer) + p + "-HistorySize" +
                 std::to_string(h.elements.size());
        for (size_t i = 0; i < h.elements.size(); ++i) {
            const std::string e = p + "-Element" + std::to_string(i);
            bytes += e + "-position" + Tintery::CommonUtil::Vector2ToString(h.elements[i].position);
            bytes += e + "-oldColor" + Tintery::CommonUtil::Color32ToString(h.elements[i].oldColor);
            bytes += e + "-newColor" + Tintery::CommonUtil::Color32ToString(h.elements[i].newColor);
        }
    }
    return bytes;
}

void BM_WriteAndFsync(benchmark::State& state) {
    const auto dir = BenchDir();
    Album album;
    const std::string bytes = SavedBytes(album);
    const std::string file = (dir / "plain.bin").string();
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The order matters: a failed open stops the chain before write or fsync sees a bad
        // descriptor. A short write counts as a failure too, since the time would then cover fewer
        // bytes.
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0)
            state.SkipWithError("write failed");
        if (fd >= 0) ::close(fd);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("replay/frame", BM_ReplayFrame)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("replay/one_by_one", BM_SameFillsOneByOne)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("save/SaveHistory", BM_SaveHistory)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("save/write_fsync", BM_WriteAndFsync)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    bench_pictures::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (time / reference time):\n");
    // The first name is divided by the second, so 30 ms against 20 ms prints 1.500. If either
    // benchmark was filtered out or failed, Ratio prints nothing.
    reporter.Ratio("replay frame vs the fills one by one", "replay/frame/real_time",
                   "replay/one_by_one/real_time");
    reporter.Ratio("SaveHistory vs write + fsync", "save/SaveHistory/real_time",
                   "save/write_fsync/real_time");
    benchmark::Shutdown();
    return 0;
}
