/*
 * Feeds the engine core null pointers, empty handles, unknown resource names, throwing callbacks
 * and worlds destroyed out of order, and expects null results or log entries in return. Work that
 * the engine defers, such as Destroy and the per-frame callbacks, takes effect in Step, so those
 * checks follow a Step. Problems are read back from the log by text and level: Warning for a
 * refused transform destroy or a loader that threw, Error for a template, component or hook that
 * threw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"

namespace engine {
namespace {

struct Sprite {
    int id = 0;
};
// Has no data because the tests need just a second asset type, distinct from Sprite.
struct Sound {};

class CoreBadInput : public testing_core::CoreTest {};

TEST_F(CoreBadInput, EmptyHandlesAndNullTargetsAreHarmless) {
    Ref<GameObject> none;
    Ref<testing_core::Probe> alsoNone(nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(alsoNone.get(), nullptr);
    EXPECT_TRUE(none == Ref<GameObject>());

    // The casts choose the overload, since a bare nullptr would fit both the GameObject* and the
    // Component* version.
    world().Destroy(static_cast<GameObject*>(nullptr));
    world().Destroy(static_cast<Component*>(nullptr));
    world().Destroy(static_cast<GameObject*>(nullptr), 1.f);
    world().DestroyImmediate(static_cast<GameObject*>(nullptr));
    world().DestroyImmediate(static_cast<Component*>(nullptr));
    world().DontDestroyOnLoad(nullptr);
    Destroy(none.get());
    DestroyImmediate(none.get());
    EXPECT_EQ(Resources::Instantiate(Template{}), nullptr);
    EXPECT_EQ(Resources::Instantiate(""), nullptr);
    EXPECT_EQ(Resources::Instantiate("Props/Nope"), nullptr);
    EXPECT_FALSE(Resources::GetTemplate("Props/Nope"));

    GameObject& go = world().CreateObject("go");
    world().Destroy(&go.transform());  // a transform goes only with its object
    world().DestroyImmediate(&go.transform());
    // Runs a frame so that a deferred destroy, had it been accepted, would have removed the object
    // before the Find below.
    Step();
    EXPECT_EQ(world().Find("go"), &go);
    EXPECT_TRUE(Log::Contains("transform", LogLevel::Warning));

    // The object has no children, so index 0 is already past the end; -1 covers the other side.
    EXPECT_EQ(go.transform().GetChild(0), nullptr);
    EXPECT_EQ(go.transform().GetChild(-1), nullptr);
    EXPECT_EQ(go.transform().Find("missing"), nullptr);
    EXPECT_EQ(go.transform().Find("missing/deeper"), nullptr);
    EXPECT_EQ(go.GetComponent<testing_core::Probe>(), nullptr);
    EXPECT_EQ(world().Find("go/missing"), nullptr);
    // An index out of range gives a default Touch whose fingerId is 0, the same id a real finger 0
    // has, so the id alone does not prove that a touch exists.
    EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
}

TEST_F(CoreBadInput, MissingResourcesLoadAsNull) {
    EXPECT_EQ(Resources::Load<Sprite>("nope"), nullptr);
    Resources::Add<Sprite>("sprites/star", std::make_shared<Sprite>(Sprite{7}));
    ASSERT_NE(Resources::Load<Sprite>("sprites/star"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("sprites/star")->id, 7);
    EXPECT_EQ(Resources::Load<Sound>("sprites/star"), nullptr) << "assets are typed";

    int calls = 0;
    Resources::SetLoader<Sound>([&calls](const std::string& path) -> std::shared_ptr<Sound> {
        ++calls;
        if (path == "boom") throw std::runtime_error("bad file");
        return path == "ok" ? std::make_shared<Sound>() : nullptr;
    });
    EXPECT_EQ(Resources::Load<Sound>("missing"), nullptr);
    EXPECT_EQ(Resources::Load<Sound>("boom"), nullptr);
    EXPECT_TRUE(Log::Contains("bad file", LogLevel::Warning));
    auto first = Resources::Load<Sound>("ok");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(Resources::Load<Sound>("ok"), first) << "the first load is cached";
    // One call each for "missing", "boom" and the first "ok"; the second "ok" comes from the cache
    // and adds none.
    EXPECT_EQ(calls, 3);
    // The loader holds a reference to the local calls, so it has to be removed before this test
    // returns.
    Resources::SetLoader<Sound>(nullptr);
}

TEST_F(CoreBadInput, FailingTemplateAndHooksAreLoggedNotFatal) {
    Resources::RegisterTemplate("Props/Broken",
                                [](World&) -> GameObject* { throw std::runtime_error("no mesh"); });
    Resources::RegisterTemplate("Props/Nothing", [](World&) -> GameObject* { return nullptr; });
    EXPECT_EQ(Resources::Instantiate("Props/Broken"), nullptr);
    EXPECT_TRUE(Log::Contains("no mesh", LogLevel::Error));
    EXPECT_EQ(Resources::Instantiate("Props/Nothing"), nullptr);

    testing_core::Probe& p = MakeProbe("p");
    p.onStart = [](testing_core::Probe&) { throw std::runtime_error("start broke"); };
    p.onUpdate = [](testing_core::Probe&) { throw std::runtime_error("update broke"); };
    int serviceRuns = 0;
    world().AddHook(Phase::Render, [&serviceRuns](World&) {
        // Counted before the throw, so a run that fails still counts.
        ++serviceRuns;
        throw std::runtime_error("service broke");
    });
    Step(3);
    // Three updates in three frames also show that a Start that throws does not hold back Update
    // in that same frame.
    EXPECT_EQ(p.updates, 3) << "a throwing Update is called again next frame";
    EXPECT_EQ(serviceRuns, 3);
    for (const char* text : {"start broke", "update broke", "service broke"})
        EXPECT_TRUE(Log::Contains(text, LogLevel::Error)) << text;
}

TEST_F(CoreBadInput, WorldsDestroyedOutOfOrderLeaveNoDanglingCurrentWorld) {
    World* outer = &world();
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    // The newest world becomes the current one. Destroying a, which is not current, must leave b
    // in place, and destroying b must then fall back to outer, skipping the already destroyed a.
    EXPECT_EQ(World::Current(), b.get());
    a.reset();
    EXPECT_EQ(World::Current(), b.get());
    b.reset();
    EXPECT_EQ(World::Current(), outer);
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
}  // namespace engine
