/*
 * Fetches the channel's promotion feed and builds the item and the list from it. Awake starts
 * ChannelTask, which waits for the channel name and passes it through Init to GetPushInfo. That
 * fills pushInfoList and then sets isGetPushInfo, the flag that LoadItem, LoadList and the
 * widgets' own tasks wait for. CreateItem and CreateList can therefore be called before the feed
 * is there. If the read fails the flag stays false and those tasks go on waiting.
 */
#include "promo/PushController.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "promo/PushItem.h"
#include "promo/PushList.h"
#include "shell/Config.h"
#include "shell/ConfigServer.h"

namespace Push {

engine::Ref<PushController> PushController::instance;
std::string PushController::Channel;

ENGINE_STATIC_RESET(PushController_statics) {
    PushController::instance.reset();
    PushController::Channel.clear();
}

// Reads the shared configuration at once, so sharedConfig must exist before a controller is made.
PushController::PushController() : serverUrl(Config::sharedConfig->Host) {}

void PushController::Awake() {
    // A later copy has to return before the lines below, or it would take over `instance` and
    // fetch the feed again.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    StartCoroutine(ChannelTask());
}

engine::Task PushController::ChannelTask() {
    co_await engine::WaitUntil([] { return !Config::sharedConfig->Channel.empty(); });
    std::string channel = Config::sharedConfig->Channel;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(channel.begin(), channel.end(), channel.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Init(ConfigServer::NormaliseChannel(channel));
}

void PushController::Init(const std::string& channel) {
    Channel = channel;
    StartCoroutine(GetPushInfo(channel));
}

// The channel is taken by value because the coroutine outlives its caller's string; ChannelTask
// passes Init a temporary.
engine::Task PushController::GetPushInfo(std::string channel) {
    auto download = ConfigServer::GetDocument(serverUrl + "apk/" + channel + "/pushMsg.json");
    co_await engine::WaitFor(download);
    if (ConfigServer::DownloadFailed(*download)) {
        engine::Log::Info("读取pushMsg失败");
        co_return;
    }
    co_await engine::EndOfFrame();
    const std::optional<nlohmann::json> doc = ConfigServer::ReadDocument(*download, "promotion feed");
    download.reset();
    if (!doc) co_return;
    // On a document that is not an object, find gives end(), so it may run before the is_object
    // test.
    const auto body = doc->find("body");
    if (!doc->is_object() || body == doc->end() || !body->is_array()) {
        engine::Log::Warning("promotion feed has no \"body\" list");
        co_return;
    }
    for (const nlohmann::json& element : *body) {
        // Points into `doc`, which outlives the loop; null when the entry is no object or the key
        // is missing or not a string.
        auto text = [&element](const char* key) -> const std::string* {
            if (!element.is_object()) return nullptr;
            const auto it = element.find(key);
            return it != element.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
        };
        const std::string* id = text("ID");
        const std::string* icon = text("icon");
        const std::string* name = text("name");
        if (!id || !icon || !name) {
            // Entries before the broken one stay, but the feed never counts as read.
            engine::Log::Warning("promotion feed entry without text \"ID\", \"icon\" and \"name\"");
            co_return;
        }
        if (*id == kOwnId) continue;
        pushInfoList.emplace_back(*icon, *id, *name);
    }
    // Set after the whole loop, so waiting tasks see the complete list. An empty "body" also
    // counts as read.
    isGetPushInfo = true;
}

int PushController::PickIndex(std::size_t count) {
    // Three entries give Range(0, 2), so 0 or 1. Both callers, LoadItem and PushItem::F5, rule out
    // an empty list first.
    return engine::Random::Range(0, static_cast<int>(count) - 1);
}

template <class W>
W* PushController::MakeWidget(const engine::Template& t) {
    if (!itemParent) {
        engine::Log::Warning("PushController: itemParent is not set");
        return nullptr;
    }
    engine::GameObject* go = engine::Resources::Instantiate(t, itemParent.get());
    W* widget = go ? go->GetComponent<W>() : nullptr;
    if (!widget) {
        engine::Log::Warning("PushController: template \"" + t.path + "\" makes no promotion widget");
        if (go) engine::DestroyImmediate(go);
    }
    return widget;
}

// LoadItem sets itemObj in its last step, so until then only stopping the task cancels a request.
void PushController::CreateItem(engine::Vec3 pos, float scale) {
    DestoryItemObj();
    // A replaced request that is still waiting for the feed must not add a second item later.
    StopCoroutine(itemTask_);
    itemTask_ = StartCoroutine(LoadItem(pos, scale));
}

void PushController::CreateList(float posY, float scale) {
    DestoryListObj();
    StopCoroutine(listTask_);
    listTask_ = StartCoroutine(LoadList(posY, scale));
}

void PushController::DestoryItemObj() {
    if (itemObj) engine::Destroy(itemObj.get());
    itemObj.reset();
}

void PushController::DestoryListObj() {
    if (listObj) engine::Destroy(listObj.get());
    listObj.reset();
}

engine::Task PushController::LoadItem(engine::Vec3 pos, float scale) {
    co_await engine::WaitUntil([this] { return isGetPushInfo; });
    if (pushInfoList.empty()) co_return;  // nothing to promote: no item at all
    PushItem* item = MakeWidget<PushItem>(itemPrefab);
    if (!item) co_return;
    item->transform().setLocalPosition(pos);
    item->transform().setLocalScale({scale, scale, 1});
    const PushInfo& info = pushInfoList[static_cast<std::size_t>(PickIndex(pushInfoList.size()))];
    // The final true makes the item rotate through the feed; PushList passes false for its slots.
    item->Init(info.icon, info.id, info.name, true);
    itemObj = &item->gameObject();
}

engine::Task PushController::LoadList(float posY, float scale) {
    co_await engine::WaitUntil([this] { return isGetPushInfo; });
    PushList* list = MakeWidget<PushList>(listPrefab);
    if (!list) co_return;
    const float w = itemParent->rect().width;
    list->transform().setLocalScale({scale, scale, 1});
    // Half the parent's width to the left: a width of 1280 gives x = -640.
    list->transform().setLocalPosition({-0.5f * w, posY, 0});
    // Init records the current position as the closed one, so it must follow the placing above.
    list->Init();
    listObj = &list->gameObject();
}

}  // namespace Push
