/*
 * Builds a placeholder scene around the given picture: a canvas with background, back button,
 * picture and caption. The escape object and the button are two separate ways out, both set to
 * lead to the menu with the music playing again.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/EscapeEvent.h"
#include "shell/back.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/ShellSceneBuilders.h"
#include "shell/scenes/UiKit.h"

using namespace engine;

namespace shell_scenes {

void BuildComingSoonScene(World& w, const std::string& picturePath) {
    auto& escape = w.CreateObject("EscapeEvent").AddComponent<EscapeEvent>();
    escape.sceneName = "menu";
    escape.playMusic = true;  // as the back button below does

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();
    MakeBackground(w, root);

    PictureButton backButton = MakePictureButton(w, "BackButton", root, art::kRoundOrange, art::kBack);
    // Anchored to the top left corner, 24 units in and 20 down, so it keeps to that corner at
    // other aspect ratios.
    Place(*backButton.root, {0, 1}, {24, -20}, {128, 128});
    auto& goBack = backButton.root->AddComponent<back>();
    Bind(*backButton.button, goBack, &back::LoadMenuScene);

    // Measured from the canvas centre, the picture spans heights -80 to 200 and the caption -195
    // to -105, which leaves 25 units between them.
    Place(MakeImage(w, "Picture", root, picturePath, Color::clear()).gameObject(), {0.5f, 0.5f}, {0, 60},
          {280, 280});
    Place(MakeLabel(w, "ComingSoon", root, "Coming soon!", 64).gameObject(), {0.5f, 0.5f}, {0, -150},
          {720, 90});
}

}  // namespace shell_scenes
