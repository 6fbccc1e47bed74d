#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/Task.h"
#include "promo/PushInfo.h"

namespace engine {
class GameObject;
}

namespace Push {

// Fetches the promotion feed of the channel once per process and creates the promotion item and
// list under `itemParent`. One controller lives for the process; later copies destroy themselves.
class PushController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> itemParent;  // survives scene loads with the controller
    engine::Template itemPrefab;
    engine::Template listPrefab;
    engine::Ref<engine::GameObject> itemObj;
    engine::Ref<engine::GameObject> listObj;
    static engine::Ref<PushController> instance;
    std::string serverUrl;  // ends in "/"
    std::vector<PushInfo> pushInfoList;
    bool isGetPushInfo = false;
    static std::string Channel;

    // The app's own package id, never promoted to itself.
    static constexpr const char* kOwnId = "com.quillfern.crayonix";

    PushController();

    void Init(const std::string& channel);
    void CreateItem(engine::Vec3 pos, float scale);
    void CreateList(float posY, float scale);
    void DestoryItemObj();
    void DestoryListObj();

    engine::Task GetPushInfo(std::string channel);
    engine::Task LoadItem(engine::Vec3 pos, float scale);
    engine::Task LoadList(float posY, float scale);

    void Awake() override;

    // Random index from 0 up to and excluding count - 1: the last entry is never picked when there
    // are two or more.
    static int PickIndex(std::size_t count);

private:
    engine::Task ChannelTask();
    // Made from `t` under itemParent when it carries a `W`; otherwise nothing is left behind.
    template <class W>
    W* MakeWidget(const engine::Template& t);

    engine::TaskHandle itemTask_;
    engine::TaskHandle listTask_;
};

}  // namespace Push
