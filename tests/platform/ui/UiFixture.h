/*
 * Shared base for the UI tests: it sets up a world with an event system, builds canvases, images
 * and buttons in plain pixel coordinates, and plays whole taps and clicks. TapEvents and
 * DragEvents write what they hear through Logger into the fixture's log, which gives one ordered
 * record across objects. The helpers only create objects or set input; a test must call Step after
 * building a scene and before it sends input, while Tap and Click step by themselves.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace ui_test {

using engine::Component;
using engine::PointerEventData;

// Writes "<object>:<event>" for every pointer event it receives.
class Logger {
protected:
    // The list is not owned and must outlive the component; tests pass the fixture's own log.
    explicit Logger(std::vector<std::string>* log) : log_(log) {}
    void Note(const Component& self, const char* what) { log_->push_back(self.name() + ":" + what); }

private:
    std::vector<std::string>* log_;
};

// Has no drag handlers, so that a test can put this on a child and DragEvents on its parent and
// see the two kinds of event go to different objects.
class TapEvents : public Component,
                  Logger,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
public:
    explicit TapEvents(std::vector<std::string>* log) : Logger(log) {}
    void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
    void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
    void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
};

class DragEvents : public Component,
                   Logger,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    explicit DragEvents(std::vector<std::string>* log) : Logger(log) {}
    void OnBeginDrag(PointerEventData&) override { Note(*this, "beginDrag"); }
    void OnDrag(PointerEventData&) override { Note(*this, "drag"); }
    void OnEndDrag(PointerEventData&) override { Note(*this, "endDrag"); }
};

// A UI world on a 1280x720 screen with the event system installed.
class UiTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Table tests call SetUp again on the same fixture object, so the old entries have to go.
        log.clear();
        events = &engine::EventSystem::Install(world());
        input().MouseMove({-100, -100});  // the mouse starts at (0,0), over whatever sits in that corner
    }

    engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& c = world().CreateUIObject(name).AddComponent<engine::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A rectangle given in its parent's space measured from the parent's bottom-left corner; on an
    // unscaled overlay canvas that is screen pixels.
    engine::RectTransform& MakeRect(const std::string& name, engine::Component& parent, engine::Rect r) {
        auto& go = world().CreateUIObject(name, &parent.transform());
        auto& rt = *go.rectTransform();
        // With both anchors on one point, sizeDelta is the actual size. With the pivot at the
        // bottom left as well, the anchored position is the offset between the two bottom-left
        // corners.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = r.size();
        rt.setAnchoredPosition(r.position());
        return rt;
    }
    engine::Image& MakeImage(const std::string& name, engine::Component& parent, engine::Rect r) {
        return MakeRect(name, parent, r).gameObject().AddComponent<engine::Image>();
    }
    engine::Button& MakeButton(const std::string& name, engine::Component& parent, engine::Rect r,
                               int* clicks) {
        // The button sits on an image because that is what the raycast hits. The counter is
        // written through the pointer on every click, so it must live as long as the button.
        auto& b = MakeImage(name, parent, r).gameObject().AddComponent<engine::Button>();
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Press and release get a frame each, so the event system sees the finger down before it sees
    // it lift.
    void Tap(engine::Vec2 p, int finger = 0) {
        input().TouchDown(finger, p);
        Step();
        input().TouchUp(finger, p);
        Step();
    }
    void Click(engine::Vec2 p) {
        input().MouseDown(0, p);
        Step();
        input().MouseUp(0, p);
        Step();
    }

    engine::EventSystem* events = nullptr;
    std::vector<std::string> log;
};

}  // namespace ui_test
