#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "promo/PushController.h"
#include "promo/PushItem.h"
#include "promo/PushList.h"
#include "promo/scenes/PushScenes.h"
#include "shell/Config.h"
#include "support/ServerFixture.h"

namespace promo_test {

using Push::PushController;
using Push::PushInfo;
using Push::PushItem;
using Push::PushList;

// A scene holding only the promotion controller, as the menu places it, against the local server.
class PromoTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        engine::SceneManager::Register("PromoHolder",
                                       [](engine::World& w) { promo_scenes::MakePushController(w); });
    }
    // Loads the holder scene with `channel` reported, and waits for the feed.
    PushController& StartController(const std::string& channel = "oppo") {
        Config::sharedConfig->Channel = channel;
        Enter("PromoHolder");
        Settle();
        EXPECT_TRUE(PushController::instance);
        return *PushController::instance;
    }
    PushController& Controller() { return *PushController::instance; }
    PushItem& Item() {
        EXPECT_TRUE(Controller().itemObj);
        return *Controller().itemObj->GetComponent<PushItem>();
    }
    PushList& List() {
        EXPECT_TRUE(Controller().listObj);
        return *Controller().listObj->GetComponent<PushList>();
    }
    // Ids of the feed entries in their current order.
    std::vector<std::string> Ids() {
        std::vector<std::string> out;
        for (const PushInfo& p : Controller().pushInfoList) out.push_back(p.id);
        return out;
    }
    // Apps "a" to the `n`th letter, each with its icon.
    static std::vector<App> Apps(int n) {
        std::vector<App> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                {std::string(1, static_cast<char>('a' + i)), std::string(1, static_cast<char>('a' + i))});
        return out;
    }
    // Presses and releases a UI object with finger 0, held for `frames` frames.
    void Press(const engine::GameObject& go, int frames = 1) {
        engine::Vec3 c[4];
        go.rectTransform()->GetWorldCorners(c);
        const engine::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        input().TouchDown(0, at);
        Step(frames);
        input().TouchUp(0, at);
        Step();
    }
    std::vector<std::string> GoLLKs() {
        std::vector<std::string> out;
        for (const auto& call : host().calls())
            if (call.method == "GoLLK") out.push_back(call.args.at(0) + "|" + call.args.at(1));
        return out;
    }
};

}  // namespace promo_test
