/*
 * Checks how World, GameObject and Transform find, walk and reparent objects, all on one small
 * tree. SetUp rebuilds that tree for each test and files a pointer to every object in `at`, so a
 * test runs a query and compares the result with a known pointer. Expectations run in order within
 * a test: some deactivate, reorder or reparent objects partway, and the checks after that rely on
 * the changed tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct Marker : Component {};
struct Unused : Component {};

// root (Player)          spare (Player)      other (Player, inactive)
//   leg (inactive)                             arm
//     foot
//   arm
//     hand
// Every object but spare and other carries a Marker.
class CoreObjectModel : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto make = [this](const char* key, const char* name, const char* parent, bool marker) {
            // The parent's key must already be in the map, so the calls below go from parent to
            // child. An unknown key would insert a null pointer and dereference it.
            GameObject& go = world().CreateObject(name, parent ? &at[parent]->transform() : nullptr);
            if (marker) go.AddComponent<Marker>();
            at[key] = &go;
        };
        make("root", "root", nullptr, true);
        make("leg", "leg", "root", true);
        make("foot", "foot", "leg", true);
        make("arm", "arm", "root", true);
        make("hand", "hand", "arm", true);
        make("spare", "spare", nullptr, false);
        make("other", "other", nullptr, false);
        // Two objects are named "arm", so this one gets a separate key. The name the world sees is
        // still plain "arm".
        make("other/arm", "arm", "other", false);
        for (const char* k : {"root", "spare", "other"}) at[k]->setTag("Player");
        // Only leg's own flag is cleared. foot keeps its flag set and is inactive solely through
        // its parent, which the queries below depend on.
        at["leg"]->SetActive(false);
        at["other"]->SetActive(false);
        Step();
    }
    // Keeps the order of the input, so ElementsAre on the result checks the order of the walk as
    // well as its members.
    std::vector<std::string> NamesOf(const std::vector<Marker*>& ms) {
        std::vector<std::string> out;
        for (Marker* m : ms) out.push_back(m->name());
        return out;
    }
    std::map<std::string, GameObject*> at;
};

TEST_F(CoreObjectModel, FindByNameOrPathSeesActiveObjectsOnly) {
    // Each pair is a query and the key of the expected object, null for no match. A single name
    // matches at any depth ("hand"), while a path has to start at a root object, so "arm/hand"
    // finds nothing. "arm" gives root's arm because the other one sits under an inactive parent.
    const std::pair<const char*, const char*> cases[] = {
        {"root", "root"},          {"hand", "hand"},       {"arm", "arm"},        {"root/arm", "arm"},
        {"root/arm/hand", "hand"}, {"foot", nullptr},      {"root/leg", nullptr}, {"root/leg/foot", nullptr},
        {"other", nullptr},        {"other/arm", nullptr}, {"arm/hand", nullptr}, {"missing", nullptr},
        {"root/missing", nullptr}, {"", nullptr},
    };
    for (auto [query, key] : cases) {
        SCOPED_TRACE(query);
        EXPECT_EQ(world().Find(query), key ? at[key] : nullptr);
    }
    EXPECT_EQ(Find("hand"), at["hand"]) << "the free function searches the current world";
}

TEST_F(CoreObjectModel, FindByTagAndType) {
    EXPECT_EQ(world().FindWithTag("Player"), at["root"]);
    // other carries the tag too but is inactive, so two of the three tagged objects come back, in
    // the order they were created.
    EXPECT_THAT(world().FindGameObjectsWithTag("Player"), ElementsAre(at["root"], at["spare"]));
    EXPECT_EQ(world().FindWithTag("Enemy"), nullptr);
    EXPECT_TRUE(at["spare"]->CompareTag("Player"));

    EXPECT_EQ(world().FindObjectOfType<Marker>(), at["root"]->GetComponent<Marker>());
    EXPECT_EQ(world().FindObjectOfType<Unused>(), nullptr);
    // All five Markers sit at or below root, so switching root off hides them together. Passing
    // true brings inactive ones back into the search.
    at["root"]->SetActive(false);
    EXPECT_EQ(world().FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Marker>(true), at["root"]->GetComponent<Marker>());
    EXPECT_EQ(world().FindObjectsOfType<Marker>(true).size(), 5u);
}

TEST_F(CoreObjectModel, TransformFindLooksAtChildrenByNameOrPathIncludingInactive) {
    Transform& root = at["root"]->transform();
    // Here paths are relative to root, so "arm/hand" works although the world search rejects it. A
    // single name reaches direct children only: "hand" is a grandchild and fails. The trailing
    // slash in "arm/" leaves an empty last part, which matches nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"arm", "arm"},          {"arm/hand", "hand"}, {"leg/foot", "foot"},
        {"leg", "leg"},          {"hand", nullptr},    {"arm/", nullptr},
        {"arm/hand/x", nullptr}, {"", nullptr},        {"root", nullptr},
    };
    for (auto [query, key] : cases) {
        SCOPED_TRACE(query);
        EXPECT_EQ(root.Find(query), key ? &at[key]->transform() : nullptr);
    }
}

TEST_F(CoreObjectModel, ComponentsInChildrenComeDepthFirst) {
    GameObject& root = *at["root"];
    EXPECT_THAT(NamesOf(root.GetComponentsInChildren<Marker>()), ElementsAre("root", "arm", "hand"));
    EXPECT_THAT(NamesOf(root.GetComponentsInChildren<Marker>(true)),
                ElementsAre("root", "leg", "foot", "arm", "hand"));
    // leg has a Marker of its own, but an inactive starting object yields nothing unless inactive
    // ones are asked for.
    EXPECT_TRUE(at["leg"]->GetComponentsInChildren<Marker>().empty());
    // Both the downward and the upward search begin with the object itself, so its own component
    // wins. The upward one finds foot's Marker even though foot is inactive in the hierarchy.
    EXPECT_EQ(at["arm"]->GetComponentInChildren<Marker>(), at["arm"]->GetComponent<Marker>());
    EXPECT_EQ(at["foot"]->GetComponentInParent<Marker>(), at["foot"]->GetComponent<Marker>());
    EXPECT_EQ(at["other/arm"]->GetComponentInParent<Marker>(), nullptr);

    // Sibling order decides the walk.
    at["arm"]->transform().SetAsFirstSibling();
    EXPECT_THAT(NamesOf(root.GetComponentsInChildren<Marker>(true)),
                ElementsAre("root", "arm", "hand", "leg", "foot"));
    EXPECT_EQ(at["leg"]->transform().GetSiblingIndex(), 1);
}

TEST_F(CoreObjectModel, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
    GameObject& hand = *at["hand"];
    hand.transform().SetParent(&at["leg"]->transform());
    // The object's own flag is left alone by reparenting; only the effective state follows the
    // parent. That is why moving hand back to the top level revives it without a SetActive call.
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_FALSE(hand.activeInHierarchy());
    EXPECT_EQ(world().Find("hand"), nullptr);
    hand.transform().SetParent(nullptr);
    EXPECT_TRUE(hand.activeInHierarchy());
    EXPECT_EQ(world().Find("hand"), &hand);

    // A cycle is refused.
    at["root"]->transform().SetParent(&at["foot"]->transform());
    // foot is below root by way of leg, so accepting the call would have closed a loop. After the
    // refusal root is still a top-level object.
    EXPECT_EQ(at["root"]->transform().parent(), nullptr);
}

}  // namespace
}  // namespace engine
