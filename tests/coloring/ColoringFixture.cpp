/*
 * Builds the small world that coloring tests run in and converts pictures between text and
 * textures. SetUp clears the shared settings store and sound backend before MakeServices creates
 * the sound channels, the fill engine and the undo and redo buttons. A test may then add albums
 * with MakeStore and reach their histories and painted textures by index. NewProcess repeats the
 * service setup in a fresh world, so the members that point to services follow the new objects.
 */
#include "ColoringFixture.h"

#include <random>
#include <stdexcept>

#include "platform/core/Statics.h"

namespace coloring_test {

// An unknown character throws, so a typo in a test picture is reported instead of being painted as
// some other color.
Color32 ArtColor(char c) {
    switch (c) {
        case '.':
            return kWhite;
        case '#':
            return kBlack;
        case 'g':
            return kGrey;
        case 'R':
            return kRed;
        case 'B':
            return kBlue;
        case 'G':
            return kGreen;
        default:
            throw std::invalid_argument(std::string("no color for '") + c + "'");
    }
}

// A color outside the set becomes '?', which ArtColor rejects, so such text cannot be turned back
// into a picture.
char ArtChar(Color32 c) {
    for (char ch : std::string(".#gRBG"))
        if (ArtColor(ch) == c) return ch;
    return '?';
}

// The first row sets the width: an empty list or a shorter later row throws through at(), while
// extra characters in a longer row are ignored. Row i lands on y = h - 1 - i, so in a picture of 4
// rows the top one is stored at y = 3.
std::shared_ptr<Texture2D> FromArt(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.at(0).size());
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int i = 0; i < h; ++i)
        for (int x = 0; x < w; ++x)
            tex->SetPixel32(x, h - 1 - i, ArtColor(rows[static_cast<size_t>(i)].at(x)));
    return tex;
}

std::vector<std::string> ToArt(const Texture2D& tex) {
    std::vector<std::string> rows;
    for (int y = tex.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < tex.width(); ++x) row += ArtChar(tex.GetPixel32(x, y));
        rows.push_back(row);
    }
    return rows;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("coloring-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ColoringTest::SetUp() {
    TestWorld::SetUp();
    engine::SettingsStore::SetInstance(nullptr);
    engine::AudioSystem::SetBackend(nullptr);
    pop_ = engine::AudioClip::FromSamples("pop", std::vector<float>(2000), 1, 1000);
    MakeServices();
}

void ColoringTest::TearDown() {
    TestWorld::TearDown();
    engine::SettingsStore::SetInstance(nullptr);
}

void ColoringTest::NewProcess() {
    // The old world goes first, so its objects are torn down while the class-level state they may
    // use still stands. Log capture restarts before the new world exists, so messages from its
    // creation are caught too.
    world_.reset();
    engine::Statics::ResetAll();
    engine::Log::StartCapture();
    world_ = std::make_unique<engine::World>(options());
    MakeServices();
}

void ColoringTest::OpenStore(const std::filesystem::path& file) {
    engine::SettingsStore::SetInstance(std::make_unique<engine::SettingsStore>(file));
}

void ColoringTest::MakeServices() {
    engine::AudioSystem::Install(world());
    SoundSwitch::Store(true);

    engine::GameObject& channels = world().CreateObject("channels");
    channels.AddComponent<engine::AudioSource>();
    // The second source is the effects channel; PoppingSoundPlayed watches this one.
    sfx_ = &channels.AddComponent<engine::AudioSource>();
    channels.AddComponent<Snapkit::AudioSources>();
    world().CreateObject("clips").AddComponent<Snapkit::AudioClips>().poppingBubble = pop_;

    world().CreateObject("FloodFill").AddComponent<Tintery::FloodFill>();
    undo_ = &world().CreateUIObject("UndoButton").AddComponent<engine::Button>();
    redo_ = &world().CreateUIObject("RedoButton").AddComponent<engine::Button>();
    // Lets the new components start before the test uses them.
    Step();
}

Tintery::ShapesManager& ColoringTest::MakeStore(
    const std::vector<std::vector<std::shared_ptr<Texture2D>>>& albums, int selectedAlbum) {
    engine::GameObject& go = world().CreateObject("ShapesManager1(Clone)");
    auto& manager = go.AddComponent<Tintery::ShapesManager>();
    // The album choice and the pictures must be in place before the next Step, when the store
    // loads.
    manager.selectedAlbum = selectedAlbum;
    for (const auto& textures : albums) {
        Tintery::ShapesManager::Album album;
        for (const auto& tex : textures) {
            Tintery::ShapesManager::Shape shape;
            // The picture object paints a private copy; the line picture itself stays clean.
            shape.sprite = engine::Sprite::Create(
                tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
            auto& image = world().CreateUIObject("Shape").AddComponent<engine::Image>();
            // Picture objects outlive scene changes with their container.
            world().DontDestroyOnLoad(&image.gameObject());
            auto copy = tex->Clone();
            image.sprite = engine::Sprite::Create(copy, shape.sprite->rect());
            shape.history.imageReference = &image;
            album.shapes.push_back(std::move(shape));
        }
        manager.albums.push_back(std::move(album));
    }
    return manager;
}

History& ColoringTest::HistoryOf(int album, int shape) {
    return store().albums.at(static_cast<size_t>(album)).shapes.at(static_cast<size_t>(shape)).history;
}

// Gives the painted copy, not the line picture held by the shape's own sprite.
std::shared_ptr<Texture2D> ColoringTest::TextureOf(int album, int shape) {
    return HistoryOf(album, shape).imageReference->sprite->texture();
}

// Tells whether the effects channel is playing at all, not which clip it plays.
bool ColoringTest::PoppingSoundPlayed() const {
    return sfx_ && sfx_->isPlaying();
}

}  // namespace coloring_test
