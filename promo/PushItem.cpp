/*
 * Shows one promoted app and, when isChange is set, moves on to another by itself. Init stores the
 * entry and starts LoadImage, which fetches the icon, allows taps and starts F5; F5 waits
 * changeTime seconds, picks an entry and calls Init again. The tasks read the feed and the server
 * address from PushController::instance, so they wait until it has read the feed.
 */
#include "promo/PushItem.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "promo/PushController.h"
#include "shell/ConfigServer.h"
#include "shell/HostActivity.h"

namespace Push {

void PushItem::Init(const std::string& iconName, const std::string& ID, const std::string& Name,
                    bool isChange) {
    // Taps stay off until the new icon arrives, because the old picture is still showing while id
    // and name already belong to the new entry.
    isCanTouch = false;
    id = ID;
    name = Name;
    StopCoroutine(iconTask_);
    StopCoroutine(rotationTask_);
    iconName_ = iconName;
    isChange_ = isChange;
    iconFailed_ = false;
    iconTask_ = StartCoroutine(LoadImage(iconName, isChange));
}

void PushItem::OnEnable() {
    if (iconName_.empty() || iconTask_.running() || rotationTask_.running()) return;
    // Neither arrived nor failed means the load was cut off, so it starts over. Otherwise a
    // rotating item waits its full changeTime again, even if it was hidden after 7 of 10 seconds.
    if (!isCanTouch && !iconFailed_)
        iconTask_ = StartCoroutine(LoadImage(iconName_, isChange_));
    else if (isChange_)
        rotationTask_ = StartCoroutine(F5());
}

engine::Task PushItem::LoadImage(std::string iconName, bool isChange) {
    const engine::Ref<engine::Image> target = icon;
    co_await engine::WaitUntil(
        [] { return PushController::instance && PushController::instance->isGetPushInfo; });
    const std::string segment = ConfigServer::PathSegment(iconName);
    if (segment.empty()) {
        engine::Log::Warning("promotion icon name \"" + iconName + "\" is not a file name");
        iconFailed_ = true;
        engine::Log::Info("读取iconName失败");
        co_return;
    }
    auto download =
        ConfigServer::GetPicture(PushController::instance->serverUrl + "icons/" + segment + ".png");
    co_await engine::WaitFor(download);
    if (!download->error().empty()) {
        iconFailed_ = true;
        engine::Log::Info("读取iconName失败");
        co_return;
    }
    co_await engine::EndOfFrame();
    std::string error;
    std::shared_ptr<engine::Sprite> sprite = ConfigServer::ReadPicture(*download, error);
    download.reset();
    if (!sprite) {
        engine::Log::Warning("promotion icon \"" + iconName + "\" not shown: " + error);
        iconFailed_ = true;
        engine::Log::Info("读取iconName失败");
        co_return;
    }
    sprite->name = iconName;
    // The image may have gone during the waits above.
    if (target) {
        target->sprite = std::move(sprite);
        target->color = engine::Color::white();
    }
    if (face) face->color = engine::Color::white();
    isCanTouch = true;
    // Rotation starts after the icon is up, so changeTime does not include loading time.
    if (isChange) rotationTask_ = StartCoroutine(F5());
}

engine::Task PushItem::F5() {
    co_await engine::WaitForSeconds(static_cast<double>(changeTime));
    PushController* controller = PushController::instance.get();
    if (!controller || controller->pushInfoList.empty()) co_return;
    const PushInfo info = controller->pushInfoList[static_cast<std::size_t>(
        PushController::PickIndex(controller->pushInfoList.size()))];
    Init(info.icon, info.id, info.name, true);
}

void PushItem::onBtnEvent() {
    if (!isCanTouch) return;
    HostActivity::GoLLK(id, name);
}

}  // namespace Push
