/*
 * Tests how scene names are resolved, when a requested load takes effect, and which objects live
 * through it. Scenes are builder functions registered by path; LoadScene and LoadSceneAsync record
 * a request that is carried out at the end of a frame, so each test requests, steps and then looks
 * at the active scene. Probes in the scenes log their lifecycle hooks, which shows the order of
 * teardown and wake-up. The registry is shared by the whole process, while the log belongs to one
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing_core::Probe;

class CoreScenes : public testing_core::CoreTest {
protected:
    // A scene with one probe labelled after the scene's short name.
    void RegisterProbeScene(const std::string& path) {
        // The builder runs later than this call, so it keeps its own copy of the path.
        // "CoreScenes/Next" gives the label "Next"; without a slash rfind returns npos, adding 1
        // wraps to 0, and the whole path is used.
        SceneManager::Register(path, [this, path](World& w) {
            std::string label = path.substr(path.rfind('/') + 1);
            AddProbe(w.CreateObject(label), label);
        });
    }
};

TEST_F(CoreScenes, ResolvePrefersTheActivityFolderThenTheWholeRegistry) {
    // The registry is process-wide: names other tests may also use are only added, never replaced.
    for (const char* path : {"menu", "Game", "SelectAlbum", "Letterpath/Scenes/Main",
                             "Letterpath/Scenes/Game", "CoreResolve/Letterpath/Scenes/Main",
                             "CoreResolve/Letterpath/Intro", "CoreResolve/Tracing", "CoreResolve/menu"})
        if (!SceneManager::IsRegistered(path)) SceneManager::Register(path, nullptr);
    // `from` is the path of the scene that asks, and nullopt means that nothing matches.
    const struct {
        const char* name;
        const char* from;
        std::optional<std::string> expected;
    } cases[] = {
        {"Game", "", "Game"},
        {"Menu", "", "menu"},
        {"menu", "SelectAlbum", "menu"},
        {"Game", "Letterpath/Scenes/Main", "Letterpath/Scenes/Game"},
        {"GAME", "Letterpath/Scenes/Main", "Letterpath/Scenes/Game"},
        {"Game", "SelectAlbum", "Game"},
        {"letterpath/scenes/game", "SelectAlbum", "Letterpath/Scenes/Game"},
        {"Intro", "CoreResolve/Letterpath/Scenes/Main", "CoreResolve/Letterpath/Intro"},  // one folder up
        {"Tracing", "CoreResolve/Letterpath/Scenes/Main", "CoreResolve/Tracing"},         // two up
        {"Menu", "CoreResolve/Letterpath/Scenes/Main", "CoreResolve/menu"},
        {"Game", "CoreResolve/Letterpath/Scenes/Main", "Game"},
        {"Missing", "Letterpath/Scenes/Main", std::nullopt},
        {"", "Game", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " from " << c.from);
        // Matching ignores case but returns the registered spelling, so "Menu" gives "menu". The
        // search starts in the asking scene's folder and climbs: from
        // CoreResolve/Letterpath/Scenes/Main, "Tracing" is found in CoreResolve. "Game" is in none
        // of those folders, so the top-level one is used and not Letterpath/Scenes/Game.
        EXPECT_EQ(SceneManager::Resolve(c.name, c.from), c.expected);
    }
}

TEST_F(CoreScenes, UnknownSceneLogsAnErrorAndChangesNothing) {
    RegisterProbeScene("CoreScenes/Here");
    world().scenes().LoadNow("CoreScenes/Here");
    Step();
    // Taken after the valid load, so any increase later would come from the unknown scene.
    const int loads = world().scenes().loadCount();
    SceneManager::LoadScene("CoreScenes/Nowhere");
    auto op = SceneManager::LoadSceneAsync("CoreScenes/Nowhere");
    EXPECT_TRUE(Log::Contains("CoreScenes/Nowhere", LogLevel::Error));
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone()) << "reads finished so that waiting code moves on";
    EXPECT_FALSE(world().scenes().hasPendingLoad());
    // An immediate load has no operation object to report through, so it signals failure by
    // returning false.
    EXPECT_FALSE(world().scenes().LoadNow("CoreScenes/Nowhere"));
    Step(3);
    EXPECT_EQ(world().activeScene().path(), "CoreScenes/Here");
    EXPECT_EQ(world().scenes().loadCount(), loads);
    EXPECT_THAT(EventsOf("Here"), testing::Not(testing::Contains("OnDestroy")));
}

TEST_F(CoreScenes, SynchronousLoadHappensAtTheEndOfTheFrame) {
    RegisterProbeScene("CoreScenes/Next");
    LoadScene("CoreScenes/First", [this](World& w) { AddProbe(w.CreateObject("first"), "first"); });
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    Probe& first = *world().Find("first")->GetComponent<Probe>();
    Step();
    // Drops the wake-up entries of "first", so the exact match below covers one frame.
    log.clear();
    first.onUpdate = [](Probe& self) {
        self.onUpdate = nullptr;
        SceneManager::LoadScene("CoreScenes/Next");
        // Logs the active scene right after the request. The entry "first.First" proves that the
        // old scene is still active at this point.
        self.Note(SceneManager::GetActiveScene().name());
    };
    Step();
    // The old scene finishes its frame, LateUpdate included, before it is disabled and destroyed.
    EXPECT_THAT(log, ElementsAre("first.Update", "first.First", "first.LateUpdate", "first.OnDisable",
                                 "first.OnDestroy"));
    EXPECT_EQ(world().activeScene().path(), "CoreScenes/Next");
    EXPECT_EQ(world().activeScene().name(), "Next");
    EXPECT_EQ(world().activeScene().folder(), "CoreScenes");
    EXPECT_THAT(EventsOf("Next"), testing::IsEmpty()) << "the new scene wakes in the next frame";
    Step();
    EXPECT_THAT(EventsOf("Next"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(CoreScenes, AsyncLoadIsReadyAfterAFrameAndWaitsForActivation) {
    RegisterProbeScene("CoreScenes/Async");
    LoadScene("CoreScenes/Before", [](World& w) { w.CreateObject("before"); });
    auto op = SceneManager::LoadSceneAsync("CoreScenes/Async");
    ASSERT_NE(op, nullptr);
    // Set before the first Step; otherwise the scene could activate as soon as it is ready.
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.f);
    Step();
    // Progress takes three values here: 0 when requested, 0.9 when loaded but held, and 1 once
    // active. Five more frames do not move it past 0.9 while activation is off.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    Step(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(world().activeScene().name(), "Before");
    EXPECT_NE(world().Find("before"), nullptr);

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(world().activeScene().name(), "Async");
    EXPECT_EQ(world().Find("before"), nullptr);
}

TEST_F(CoreScenes, HeldAsyncLoadKeepsTheSceneItResolvedWhenRequested) {
    // A null builder is enough, since this test looks at paths and load counts and never at scene
    // contents.
    for (const char* path : {"Game", "SelectAlbum", "Letterpath/Scenes/Main", "Letterpath/Scenes/Game"})
        if (!SceneManager::IsRegistered(path)) SceneManager::Register(path, nullptr);
    world().scenes().LoadNow("SelectAlbum");
    auto op = SceneManager::LoadSceneAsync("Game");  // the top-level one, seen from a top-level scene
    op->allowSceneActivation = false;
    Step();
    // Read after SelectAlbum has loaded and while "Game" is held, so the two loads still to come
    // are the only ones added to it.
    const int loads = world().scenes().loadCount();
    // Moves to a folder that has a "Game" of its own. If the held request were resolved only on
    // activation, it would now pick Letterpath/Scenes/Game.
    SceneManager::LoadScene("Letterpath/Scenes/Main");
    Step();
    ASSERT_EQ(world().activeScene().path(), "Letterpath/Scenes/Main");
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world().activeScene().path(), "Game");
    EXPECT_EQ(world().scenes().loadCount(), loads + 2) << "one each, synchronous and asynchronous";
}

TEST_F(CoreScenes, TaskWaitsForAnAsyncLoadFromAPersistentObject) {
    // Starts a load from a coroutine and notes when it resumes and what it sees. The frame stays
    // -1 if it never resumes.
    struct Loader : Component {
        int resumedAtFrame = -1;
        std::string sceneSeen;
        void Start() override { StartCoroutine(Run()); }
        Task Run() {
            auto op = SceneManager::LoadSceneAsync("CoreScenes/Target");
            co_await WaitFor(op);
            resumedAtFrame = Time::frameCount();
            sceneSeen = SceneManager::GetActiveScene().name();
        }
    };
    RegisterProbeScene("CoreScenes/Target");
    LoadScene("CoreScenes/Start", [](World&) {});
    GameObject& keeper = world().CreateObject("keeper");
    // The load destroys the objects of the old scene, and a Loader among them could not resume to
    // record anything.
    DontDestroyOnLoad(&keeper);
    Loader& loader = keeper.AddComponent<Loader>();
    // One frame more than the expected resume in frame 3, so a late resume would show up as a
    // wrong number and not just as -1.
    Step(4);
    // Requested in frame 1, ready at the end of it, activated at the end of frame 2, seen in frame 3.
    EXPECT_EQ(loader.resumedAtFrame, 3);
    EXPECT_EQ(loader.sceneSeen, "Target");
}

TEST_F(CoreScenes, PersistentObjectsSurviveAndTheRestIsDestroyed) {
    RegisterProbeScene("CoreScenes/B");
    LoadScene("CoreScenes/A", [this](World& w) {
        Probe& keep = AddProbe(w.CreateObject("keep"), "keep");
        // Never marked itself; it survives because its parent does.
        AddProbe(w.CreateObject("keepChild", &keep.transform()), "keepChild");
        AddProbe(w.CreateObject("drop"), "drop");
        Probe& dropParent = AddProbe(w.CreateObject("dropParent"), "dropParent");
        // Asking for a child keeps its whole tree.
        Probe& held = AddProbe(w.CreateObject("held", &dropParent.transform()), "held");
        DontDestroyOnLoad(&keep.gameObject());
        DontDestroyOnLoad(&held.gameObject());
    });
    Step();
    GameObject* keep = world().Find("keep");
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(keep->scene()->isPersistent());
    SceneManager::LoadScene("CoreScenes/B");
    Step();
    // The counts are taken after the frame that made the switch, so teardown of the old scene has
    // already been logged.
    for (const char* gone : {"drop"}) EXPECT_EQ(CountOf(std::string(gone) + ".OnDestroy"), 1) << gone;
    for (const char* kept : {"keep", "keepChild", "dropParent", "held"}) {
        EXPECT_EQ(CountOf(std::string(kept) + ".OnDestroy"), 0) << kept;
        EXPECT_NE(world().Find(kept), nullptr) << kept;
    }
    EXPECT_EQ(world().activeScene().name(), "B");
    // The path still leads to the same object, so the kept tree has not been flattened.
    EXPECT_EQ(world().Find("keep/keepChild"), world().Find("keepChild"));
    // keepChild and held survive as well but are not roots, so they do not count here.
    EXPECT_EQ(world().RootObjects().size(), 3u);  // keep, dropParent, B
}

}  // namespace
}  // namespace engine
