#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpClient.h"
#include "shell/Config.h"
#include "shell/ShellFixture.h"
#include "support/LocalServer.h"
#include "support/TestPng.h"

namespace testing_support {

// The shell's test world with the configuration server on 127.0.0.1, its downloads polled each frame
// as the program does, and the host naming the configuration file "adconfig".
class ServerTest : public shell_test::ShellTest {
protected:
    struct App {
        std::string id, icon;
    };

    void SetUp() override {
        ShellTest::SetUp();
        savedHost_ = Config::DefaultHost();
        Config::SetDefaultHost(server.base());
        host().SetAnswer("GetJsonName", "adconfig");
        HookDownloads();
    }
    void TearDown() override {
        ShellTest::TearDown();
        Config::SetDefaultHost(savedHost_);
    }
    void NewProcess() {
        ShellTest::NewProcess();
        HookDownloads();
    }

    // Steps until no download is running, then one frame more. Tasks that wait for a frame before
    // they download get two frames to start.
    void Settle(int maxFrames = 3000) {
        for (int round = 0; round < 3; ++round) {
            Step(2);
            ASSERT_TRUE(StepUntil(
                world(), [] { return engine::HttpClient::ActiveCount() == 0; }, maxFrames));
        }
        Step();
    }

    void ServeConfig(const nlohmann::json& doc) { server.Serve("/adconfig.json", doc.dump()); }
    // A feed of `apps`, each named after its id, with their icons.
    void ServeFeed(const std::string& channel, const std::vector<App>& apps) {
        nlohmann::json body = nlohmann::json::array();
        for (const App& a : apps) {
            body.push_back({{"ID", a.id}, {"icon", a.icon}, {"name", a.id + " name"}});
            server.Serve("/icons/" + a.icon + ".png", PngFile(8, 8), "image/png");
        }
        server.Serve("/apk/" + channel + "/pushMsg.json", nlohmann::json{{"body", body}}.dump());
    }
    static nlohmann::json Entry(bool showAd, bool draw, bool jigsaw, int intVideo, bool push) {
        return {{"isShowAd", showAd},
                {"isDrawShow", draw},
                {"isJigsawShow", jigsaw},
                {"isIntVideo", intVideo},
                {"isSupportPush", push}};
    }

    LocalServer server;

private:
    void HookDownloads() {
        world().AddHook(engine::Phase::Input, [](engine::World&) { engine::HttpClient::Poll(); });
    }
    std::string savedHost_;
};

}  // namespace testing_support
