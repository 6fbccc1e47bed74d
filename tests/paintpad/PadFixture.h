#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "paintpad/EP_DrawPad.h"
#include "paintpad/EP_DrawPadRT.h"
#include "paintpad/scenes/PadLayout.h"
#include "paintpad/scenes/PaintPadScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/render/CpuRenderTarget.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/EventSystem.h"
#include "support/TestWorld.h"

namespace paintpad_test {

using engine::Color;
using engine::Color32;
using engine::Vec2;

inline constexpr Color32 kWhite{255, 255, 255, 255};

// A small screen with just a pad on it (the real scenes are tried at full size in their own tests).
// Input goes in as the mouse; every helper steps one frame.
class PadTest : public testing_support::TestWorld {
protected:
    engine::WorldOptions options() override {
        engine::WorldOptions o;
        o.screenWidth = screenW;
        o.screenHeight = screenH;
        return o;
    }

    // A fresh scene holding a pad of type P; `setup` sets its scene data before it starts.
    template <class P>
    P& MakePad(std::function<void(P&)> setup = {}) {
        LoadScene("PadTest", [setup](engine::World& w) {
            engine::EventSystem::Install(w);
            auto& pad = paintpad_scenes::MakePadObject(w, "Pad").AddComponent<P>();
            if constexpr (std::is_same_v<P, EP_DrawPadRT>) {
                pad.canvasShader = &engine::Shader::Fill();
                pad.brushShader = &engine::Shader::TintedBrush();
                pad.brush = SolidBrush();
            }
            if (setup) setup(pad);
        });
        Step();
        return *world().FindObjectOfType<P>();
    }

    // A brush of one opaque pixel: a stamp covers its square exactly.
    static std::shared_ptr<engine::Texture2D> SolidBrush() {
        auto tex = std::make_shared<engine::Texture2D>(1, 1, "brush");
        tex->SetPixel32(0, 0, kWhite);
        tex->filterMode = engine::Texture2D::FilterMode::Point;
        return tex;
    }

    void Press(Vec2 p) {
        input().MouseMove(p);
        input().MouseDown(0, p);
        Step();
    }
    void MoveTo(Vec2 p) {
        input().MouseMove(p);
        Step();
    }
    void Release() {
        input().MouseUp(0, input().mousePos);
        Step();
    }
    void Tap(Vec2 p) {
        Press(p);
        Release();
    }
    // Press at the first point, move through the rest, release.
    void Stroke(const std::vector<Vec2>& points) {
        Press(points.front());
        for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
        Release();
    }
    // A click on a UI control, at the centre of its rectangle.
    void Click(const std::string& name) {
        engine::GameObject* go = world().Find(name);
        ASSERT_NE(go, nullptr) << name;
        Tap(Centre(*go));
    }
    static Vec2 Centre(engine::GameObject& go) {
        engine::Vec3 c[4];
        go.rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    static std::vector<Color32> Pixels(const EP_DrawPad& pad) { return pad.texture->pixels(); }
    static std::vector<Color32> Pixels(const EP_DrawPadRT& pad) {
        return dynamic_cast<const engine::CpuRenderTarget&>(*pad.rtSource).texture().pixels();
    }
    static Color32 PixelAt(const EP_DrawPadRT& pad, int x, int y) {
        return dynamic_cast<const engine::CpuRenderTarget&>(*pad.rtSource).GetPixel32(x, y);
    }
    static int Changed(const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] == b[i] ? 0 : 1;
        return n;
    }

    int screenW = 64;
    int screenH = 48;
};

}  // namespace paintpad_test
