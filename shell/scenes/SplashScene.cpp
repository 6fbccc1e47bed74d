/*
 * Fills a World with the opening screen: a Logo component that holds the delay and the next
 * scene's name, and a canvas with background, picture and title.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Tintery/Logo.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/ShellSceneBuilders.h"
#include "shell/scenes/UiKit.h"

using namespace engine;

namespace shell_scenes {

void BuildSplashScene(World& w) {
    auto& logo = w.CreateObject("Logo").AddComponent<Tintery::Logo>();
    // Long enough for the logo to be seen before the menu.
    logo.sleepTime = 1.5f;
    logo.nextSceneName = "menu";

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();
    MakeBackground(w, root);
    // The logo spans y from -100 to 200 and the title from -215 to -105, which leaves 5 units
    // between them.
    Place(MakeImage(w, "LogoPicture", root, art::kLogo, Color::clear()).gameObject(), {0.5f, 0.5f}, {0, 50},
          {300, 300});
    Place(MakeLabel(w, "Title", root, "Crayonix", 80).gameObject(), {0.5f, 0.5f}, {0, -160}, {640, 110});
}

}  // namespace shell_scenes
