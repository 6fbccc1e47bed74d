/*
 * Builds a small scene of canvas elements and one world sprite, steps it once and checks the JSON
 * that SceneDump writes for it. The dump is parsed back and indexed by object path, then compared
 * with a table of rectangles and flags. Canvas rectangles are given from the bottom-left corner
 * and dumped from the top-left, so the expected y values are flipped. Objects that neither show
 * nor take pointers must be absent.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/SceneDump.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace crayonix {
namespace {

using namespace engine;

class SceneDumpTest : public ui_test::UiTest {
protected:
    // Objects of the dump by path.
    std::map<std::string, nlohmann::json> DumpByPath() {
        nlohmann::json doc = nlohmann::json::parse(SceneDump::ToJson(world()));
        std::map<std::string, nlohmann::json> out;
        // Two objects with the same path would leave only the later one in the map, so the paths
        // in a test scene must be unique.
        for (const auto& o : doc["objects"]) out[o["path"].get<std::string>()] = o;
        return out;
    }
    static Rect RectOf(const nlohmann::json& o) {
        const auto& r = o["rect"];
        return {r["x"].get<float>(), r["y"].get<float>(), r["width"].get<float>(), r["height"].get<float>()};
    }
};

TEST_F(SceneDumpTest, ListsWhatShowsOrTakesPointersWithScreenshotRectangles) {
    int clicks = 0;
    Canvas& canvas = MakeCanvas();
    Image& backdrop = MakeImage("Backdrop", canvas, {0, 0, 1280, 720});
    backdrop.color = Color(1, 1, 1, 0);
    backdrop.raycastTarget = false;  // neither drawn nor hit: left out
    // Its parent is left out of the dump, yet the button is still listed, under the full path
    // "Canvas/Backdrop/piano". Its y becomes 720 - 500 - 100 = 120.
    MakeButton("piano", backdrop, {100, 500, 200, 100}, &clicks);
    Button& locked = MakeButton("locked", backdrop, {400, 500, 100, 100}, &clicks);
    // A locked button still shows and still catches pointers; only its `interactable` flag turns
    // false.
    locked.interactable = false;
    Image& blocker = MakeImage("Blocker", canvas, {0, 0, 50, 50});
    blocker.color = Color(0, 0, 0, 0);  // invisible, but it catches pointers
    Text& label = MakeRect("Version", canvas, {1000, 0, 280, 40}).gameObject().AddComponent<Text>();
    label.text = "desktop_1.0";
    MakeImage("Hidden", canvas, {0, 0, 10, 10}).gameObject().SetActive(false);

    GameObject& camObject = world().CreateObject("Main Camera");
    camObject.transform().setPosition({0, 0, -10});
    camObject.AddComponent<Camera>().orthographicSize = 3.6f;  // 100 pixels per unit at 720
    GameObject& star = world().CreateObject("Star");
    // At 100 pixels a unit the centre lands at 640 + 100 = 740 and 360 - 100 = 260. The sprite
    // covers 100 x 100 pixels round it, which puts its top-left corner at 690, 210.
    star.transform().setPosition({1, 1, 0});
    star.AddComponent<SpriteRenderer>().sprite =
        Sprite::Create(std::make_shared<Texture2D>(100, 100), Rect(0, 0, 100, 100));
    // The frame number checked at the end is 1, so a further Step here would change that
    // expectation.
    Step();

    auto objects = DumpByPath();
    EXPECT_EQ(objects.count("Canvas/Backdrop"), 0u);
    EXPECT_EQ(objects.count("Canvas/Hidden"), 0u);
    EXPECT_EQ(objects.count("Main Camera"), 0u);

    struct Expected {
        std::string path;
        Rect rect;  // from the top-left corner
        bool interactable, visible, pointer;
    };
    const Expected expected[] = {
        {"Canvas/Backdrop/piano", {100, 120, 200, 100}, true, true, true},
        {"Canvas/Backdrop/locked", {400, 120, 100, 100}, false, true, true},
        {"Canvas/Blocker", {0, 670, 50, 50}, false, false, true},
        {"Canvas/Version", {1000, 680, 280, 40}, false, true, true},
        {"Star", {690, 210, 100, 100}, false, true, false},
    };
    for (const auto& e : expected) {
        // Stops before the lookup below, because operator[] on a map would insert an empty entry
        // for a missing path.
        ASSERT_EQ(objects.count(e.path), 1u) << e.path;
        const auto& o = objects[e.path];
        EXPECT_EQ(RectOf(o), e.rect) << e.path;
        EXPECT_EQ(o["interactable"], e.interactable) << e.path;
        EXPECT_EQ(o["visible"], e.visible) << e.path;
        EXPECT_EQ(o["pointer"], e.pointer) << e.path;
    }
    EXPECT_EQ(objects["Canvas/Backdrop/piano"]["name"], "piano");
    EXPECT_EQ(objects["Canvas/Version"]["text"], "desktop_1.0");
    // Searching the serialized text finds the component wherever it stands in the list.
    EXPECT_NE(objects["Canvas/Backdrop/piano"]["components"].dump().find("engine::Button"),
              std::string::npos);

    // Dumped again because DumpByPath keeps only the objects and drops the frame and screen
    // fields.
    nlohmann::json doc = nlohmann::json::parse(SceneDump::ToJson(world()));
    EXPECT_EQ(doc["frame"], 1);
    EXPECT_EQ(doc["screen"]["width"], 1280);
    EXPECT_EQ(doc["screen"]["height"], 720);
}

}  // namespace
}  // namespace crayonix
