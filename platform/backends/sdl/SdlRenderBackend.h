#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlDrawBatch.h"
#include "platform/backends/sdl/SdlRenderTarget.h"
#include "platform/backends/sdl/SdlTextRenderer.h"
#include "platform/backends/sdl/SdlTextureCache.h"
#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class ScrollRect;
class Shadow;
class Text;
class Transform;
class World;
struct DrawItem;
struct Vertex;

// Draws a world with an SDL_Renderer: cameras with their sprites, lines and canvases, overlay
// canvases on top, then the immediate-mode GUI. The renderer and its window belong to the caller.
class SdlRenderBackend : public RenderBackend {
public:
    // fontDir holds ComicNeue-Bold and ComicNeue-Regular (.ttf, or .otf); without them text is skipped.
    SdlRenderBackend(SDL_Renderer* renderer, std::string fontDir);
    ~SdlRenderBackend() override;

    void RenderFrame(World& world) override { RenderScene(world); }
    // Clears the target and draws the scene (the Render phase).
    void RenderScene(World& world);
    // Draws GUI::commands() over the scene (the Present phase, before SDL_RenderPresent).
    void RenderGui();
    // Reads back the current target and writes it as a PNG; false (and a logged error) on failure.
    bool SaveScreenshot(const std::string& pngPath);

    // Adds the Render and Present hooks to `world` and makes render targets SDL target textures. The
    // hooks keep the backend alive, so destroy the world before the renderer.
    static void Install(World& world, std::shared_ptr<SdlRenderBackend> backend);

    SdlTextureCache& textures() { return textures_; }
    SdlTextRenderer& text() { return text_; }
    SdlDrawBatch& batch() { return batch_; }

private:
    // Maps world points to target pixels: p0 + x * ax + y * ay + z * az.
    struct WorldMap {
        Vec2 p0, ax, ay, az;
        Vec2 operator()(Vec3 p) const { return p0 + ax * p.x + ay * p.y + az * p.z; }
    };
    // Maps a graphic's local points to target pixels.
    struct LocalMap {
        Vec2 p0, ax, ay;
        Vec2 operator()(Vec2 p) const { return p0 + ax * p.x + ay * p.y; }
    };
    struct UiLook;
    // The clip the objects above pass down to a UI object.
    struct UiScope {
        SDL_Rect clip{};
        bool clipped = false;
    };
    // The components of one UI object the drawing needs, sorted out in one pass.
    struct UiScan {
        std::vector<Graphic*> graphics;
        std::vector<ScrollRect*> scrolls;
        const Shadow* shadow = nullptr;
        bool shadowSeen = false;
    };
    // A selectable pressed or disabled, which changes the look of what is under it.
    struct StateSource {
        const Selectable* selectable;
        const GameObject* go;
        Selectable::SelectionState state;
    };
    // A scroll view's clip waiting for the walk to pass its viewport.
    struct PendingView {
        const Transform* view;
        SDL_Rect clip;
    };

    void BeginFrame(int screenWidth, int screenHeight);
    WorldMap ScreenMap() const;
    WorldMap CameraMap(const Camera& cam) const;
    SDL_Rect CameraClip(const Camera& cam) const;
    void DrawCamera(Camera& cam, const std::vector<const DrawItem*>& items,
                    const std::vector<Canvas*>& canvases);
    void DrawItemOf(const DrawItem& item, const WorldMap& map);
    void DrawCanvas(Canvas& canvas, const WorldMap& map, const SDL_Rect* clip);
    void ScanObject(const GameObject& go);
    void ScopeBelow(const Transform& t, const WorldMap& map, UiScope& scope);
    void DrawUiTree(const GameObject& go, const Mat4& parentWorld, bool hasParent, const WorldMap& map,
                    UiScope scope);
    void StateLook(const Graphic& g, UiLook& look) const;
    void DrawGraphic(Graphic& g, const Mat4& world, const Shadow* shadow, const WorldMap& map,
                     const UiScope& scope);
    void DrawText(const Text& t, const LocalMap& place, const LocalMap& measure, Color tint,
                  const Shadow* shadow);
    void DrawMesh(const SdlDrawTexture& tex, const std::vector<Vertex>& mesh, const WorldMap& map, Color tint,
                  bool tiled);
    void DrawGuiText(const std::string& s, SDL_FRect r, Color c, float alignX, float alignFromTop);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextRenderer text_;
    SdlDrawBatch batch_;
    UiScan scan_;                    // the object DrawUiTree is at
    std::vector<PendingView> views_;  // along the walk's path
    std::vector<StateSource> looks_;  // along the walk's path, outermost first
    std::shared_ptr<SdlRenderTarget::Context> targets_;
    int screenW_ = 0, screenH_ = 0;  // the world's screen, in its pixels
    int targetW_ = 0, targetH_ = 0;  // what SDL draws on
    Vec2 scale_{1, 1};               // target pixels per screen pixel
    bool sceneDrawn_ = false;        // RenderScene ran since the last RenderGui
    bool warnedTarget_ = false;
};

}  // namespace engine
