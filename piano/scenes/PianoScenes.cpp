/*
 * Puts one object with the keyboard component into the given world, then sets its options, samples
 * and pictures from content paths under "piano/". Registration only hands the builder function to
 * SceneManager; the loading calls sit in the builder.
 */
#include "piano/scenes/PianoScenes.h"

#include <memory>
#include <string>

#include "piano/PianoTouchScript.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Texture2D.h"

using namespace engine;

namespace {

// Picture("header") asks for "piano/header"; names carry no file extension.
std::shared_ptr<Texture2D> Picture(const std::string& name) {
    return Resources::Load<Texture2D>("piano/" + name);
}

}  // namespace

void BuildPianoScene(World& world) {
    // The fields are set after AddComponent returns, so code that runs inside that call sees the
    // component's defaults and not the values below.
    auto& piano = world.CreateObject("Piano").AddComponent<PianoTouchScript>();
    piano.movedowntopbar = 0;
    piano.hidesustain = false;
    // A released key falls silent unless sustain is on.
    piano.NoteOffVol = 0;
    // The samples spell out their full path because Picture loads Texture2D only.
    piano.Instrument1 = Resources::Load<AudioClip>("piano/instrument1");
    piano.Instrument2 = Resources::Load<AudioClip>("piano/instrument2");
    piano.Instrument3 = Resources::Load<AudioClip>("piano/instrument3");
    piano.Header = Picture("header");
    piano.WhiteKey = Picture("white_key");
    piano.WhiteKeyDown = Picture("white_key_down");
    piano.BlackKey = Picture("black_key");
    piano.BlackKeyDown = Picture("black_key_down");
    piano.SustainButton_1 = Picture("sustain_1");
    piano.SustainButton_2 = Picture("sustain_2");
    piano.Inst1Button_1 = Picture("inst1_1");
    piano.Inst1Button_2 = Picture("inst1_2");
    piano.Inst2Button_1 = Picture("inst2_1");
    piano.Inst2Button_2 = Picture("inst2_2");
    piano.Inst3Button_1 = Picture("inst3_1");
    piano.Inst3Button_2 = Picture("inst3_2");
    piano.Inst3Button_back = Picture("back");
    piano.style.normal = Picture("slider_thumb");
}

void RegisterPianoScenes() {
    SceneManager::Register(kPianoScene, BuildPianoScene);
}
