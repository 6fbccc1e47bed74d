#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "platform/core/SceneManager.h"

namespace coloring_test {
namespace {

using Tintery::ShapesCanvas;

class ShapesCanvasTest : public GameScreenTest {
protected:
    engine::Transform& Container() { return *container->shapesContainer; }
};

// One hidden picture object per picture, placed and scaled by the album, painting a private copy of
// its picture; a picture whose file is missing gets no object and the log says so.
TEST_F(ShapesCanvasTest, BuildsOnePaintedCopyPerPicture) {
    auto first = Cells(1, 1), third = Cells(2, 1);
    OpenAlbum({first, nullptr, third});
    Tintery::ShapesManager::Album& a = store().albums[0];
    a.shapeScale = {0.5f, 0.75f, 3};
    a.shapeOffset = {1, -2, 0};
    container->InstantiateShapes();
    Step();

    ASSERT_EQ(Container().childCount(), 2);
    EXPECT_TRUE(engine::Log::Contains("picture 2 of album 1 has no image", engine::LogLevel::Warning));
    EXPECT_FALSE(HistoryOf(0, 1).imageReference);
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        engine::Image* image = HistoryOf(0, i).imageReference.get();
        ASSERT_NE(image, nullptr);
        engine::GameObject& go = image->gameObject();
        EXPECT_EQ(go.name(), "picture" + std::to_string(i + 1));
        EXPECT_FALSE(go.activeSelf());
        EXPECT_EQ(go.transform().parent(), &Container());
        EXPECT_EQ(go.transform().localScale(), (engine::Vec3{0.5f, 0.75f, 1}));
        EXPECT_EQ(go.transform().position(), (engine::Vec3{1, -2, 0}));
        EXPECT_EQ(image->sprite->name, "Clone");
        const auto& original = a.shapes[static_cast<size_t>(i)].sprite->texture();
        EXPECT_NE(image->sprite->texture(), original);
        EXPECT_EQ(ToArt(*image->sprite->texture()), ToArt(*original));
    }

    // Painting the copy leaves the album's picture clean.
    fill().Fill(TextureOf(0, 0), {1, 1}, kRed, kWhite, false, false);
    Step();
    EXPECT_EQ(TextureOf(0, 0)->GetPixel32(1, 1), kRed);
    EXPECT_EQ(first->GetPixel32(1, 1), kWhite);
}

// Building again replaces the old objects, and the histories point at the new ones.
TEST_F(ShapesCanvasTest, RebuildReplacesTheObjects) {
    OpenAlbum({Cells(1, 1), Cells(1, 1)});
    engine::Ref<engine::Image> old = HistoryOf(0, 0).imageReference;
    container->InstantiateShapes();
    Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(Container().childCount(), 2);
    ASSERT_TRUE(HistoryOf(0, 0).imageReference);
    EXPECT_EQ(HistoryOf(0, 0).imageReference->gameObject().transform().parent(), &Container());
}

// The first container lives across scene loads; a second one destroys itself and builds nothing.
TEST_F(ShapesCanvasTest, FirstContainerLivesOnAndASecondOneGoes) {
    engine::SceneManager::Register("Album", [](engine::World&) {});
    OpenAlbum({Cells(1, 1)});
    engine::Ref<engine::Image> picture = HistoryOf(0, 0).imageReference;
    world().scenes().LoadNow("Album");
    Step();
    ASSERT_TRUE(container);
    EXPECT_EQ(ShapesCanvas::instance.get(), container.get());
    EXPECT_TRUE(picture) << "picture objects go with their container";

    engine::GameObject& second = world().CreateUIObject("ShapesCanvas(Clone)");
    auto& copy = second.AddComponent<ShapesCanvas>();
    copy.shapesContainer = &second.transform();
    copy.shapePrefab = engine::Resources::GetTemplate(kPicturePrefab);
    engine::Ref<ShapesCanvas> copyRef = &copy;
    Step();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(ShapesCanvas::instance.get(), container.get());
    EXPECT_EQ(HistoryOf(0, 0).imageReference.get(), picture.get());
}

TEST_F(ShapesCanvasTest, MissingContainerIsAnError) {
    OpenAlbum({Cells(1, 1)});
    container->shapesContainer = nullptr;
    container->InstantiateShapes();
    EXPECT_TRUE(engine::Log::Contains("Shapes Container is undefined", engine::LogLevel::Error));
    EXPECT_TRUE(HistoryOf(0, 0).imageReference) << "the objects made before stay";
}

// The coloring screen's camera is given only to a canvas that has none.
TEST_F(ShapesCanvasTest, RenderCameraIsSetOnlyWhenMissing) {
    OpenAlbum({Cells(1, 1)});
    auto* canvas = container->gameObject().GetComponent<engine::Canvas>();
    container->SetRenderCameraReference(middleCamera.get());
    EXPECT_EQ(canvas->worldCamera.get(), middleCamera.get());
    container->SetRenderCameraReference(mainCamera.get());
    EXPECT_EQ(canvas->worldCamera.get(), middleCamera.get());
}

}  // namespace
}  // namespace coloring_test
