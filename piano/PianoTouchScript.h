#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/gui/GUI.h"
#include "shell/BackKey.h"

namespace engine {
class AudioClip;
class AudioSource;
class Texture2D;
}  // namespace engine

// The whole piano scene: an 88-key keyboard below a header of two sliders and five buttons, drawn
// by the GUI pass and played by up to ten fingers (or the mouse on a desktop) through two voices
// per key. Keys 0..51 are the white keys A0..C8, 52..87 the black keys A#0..A#7.
class PianoTouchScript : public engine::Component {
public:
    static constexpr int kWhiteKeys = 52;
    static constexpr int kBlackKeys = 36;
    static constexpr int kKeys = kWhiteKeys + kBlackKeys;
    static constexpr int kFingers = 10;

    // clang-format off
    // White key after which each black key stands (index k is black key 52 + k).
    static constexpr std::array<int, kBlackKeys> values1{
        0, 2, 3, 5, 6, 7, 9, 10, 12, 13, 14, 16, 17, 19, 20, 21, 23, 24,
        26, 27, 28, 30, 31, 33, 34, 35, 37, 38, 40, 41, 42, 44, 45, 47, 48, 49};
    // Left edge, in white-key widths, of each white key's upper touch strip; -10 puts the strip of a
    // key with black keys on both sides far left of the keyboard, out of reach.
    static constexpr std::array<float, kWhiteKeys> values2{
        0, 1.5f, 2, -10, 4.5f, 5, -10, -10, 8.5f, 9, -10, 11.5f, 12, -10, -10, 15.5f, 16, -10,
        18.5f, 19, -10, -10, 22.5f, 23, -10, 25.5f, 26, -10, -10, 29.5f, 30, -10, 32.5f, 33, -10, -10,
        36.5f, 37, -10, 39.5f, 40, -10, -10, 43.5f, 44, -10, 46.5f, 47, -10, -10, 50.5f, 51};
    // Semitones from A2 (white key 14) of every key; entry 88 is never read.
    static constexpr std::array<int, kKeys + 1> pitches1{
        // white keys 0 to 51
        -24, -22, -21, -19, -17, -16, -14, -12, -10, -9, -7, -5, -4, -2, 0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17, 19,
        20, 22, 24, 26, 27, 29, 31, 32, 34, 36, 38, 39, 41, 43, 44, 46, 48, 50, 51, 53, 55, 56, 58, 60, 62, 63,
        // black keys 52 to 87
        -23, -20, -18, -15, -13, -11, -8, -6, -3, -1, 1, 4, 6, 9, 11, 13, 16, 18,
        21, 23, 25, 28, 30, 33, 35, 37, 40, 42, 45, 47, 49, 52, 54, 57, 59, 61,
        64};
    // clang-format on

    // Scene data and state, in the order the scene knows them.
    int32_t movedowntopbar = 0;  // the header and the top of the keyboard move down by this many pixels
    float H = 0;                 // keyboard height
    float W = 0;                 // screen width
    float keys = 0;              // white keys across the screen
    int32_t yOffset = 0;         // header height
    bool hidesustain = false;
    bool sustain = true;
    int32_t OctaveOffset = 0;
    int32_t TransposeOffset = 0;
    std::shared_ptr<engine::AudioClip> Instrument1;
    int32_t Inst1Offset = -22;
    float Vol1 = 0.4f;
    std::shared_ptr<engine::AudioClip> Instrument2;
    int32_t Inst2Offset = -12;
    float Vol2 = 0.5f;
    std::shared_ptr<engine::AudioClip> Instrument3;
    int32_t Inst3Offset = -21;
    float Vol3 = 0.5f;
    int32_t fingerID = 0;
    engine::Vec2 mouse;
    std::array<engine::Vec2, kFingers> fingerPos{};  // fingerPos1 .. fingerPos10, GUI pixels
    float hSliderValue = 0;                          // scroll in pixels
    float vSliderValue = 10;                         // zoom: white keys per screen width
    float CurrentVol = 0;
    float NoteOffVol = 0;
    bool inst1 = true, inst2 = false, inst3 = false;
    std::shared_ptr<engine::Texture2D> Header;
    std::shared_ptr<engine::Texture2D> WhiteKey, WhiteKeyDown, BlackKey, BlackKeyDown;
    std::shared_ptr<engine::Texture2D> SustainButton_1, SustainButton_2;  // on, off
    // _1 selected, _2 not
    std::shared_ptr<engine::Texture2D> Inst1Button_1, Inst1Button_2, Inst2Button_1, Inst2Button_2;
    std::shared_ptr<engine::Texture2D> Inst3Button_1, Inst3Button_2;
    std::shared_ptr<engine::Texture2D> Inst3Button_back;  // the back button
    engine::GUIStyle style;                               // slider thumbs
    std::array<engine::Ref<engine::AudioSource>, kKeys> Sounds1, Sounds2;
    std::array<engine::Rect, kWhiteKeys> Rects{};
    std::array<engine::Rect, kKeys> topRects{};
    std::array<engine::Rect, kKeys> playRects{};
    std::array<bool, kKeys> playedSound{};
    std::array<int, kKeys> note{};  // 1: the next strike uses Sounds1, 2: Sounds2
    engine::Rect RectHead;

    PianoTouchScript();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Lets every key go, as when all fingers lift.
    void MouseUpMethod();
    // The back button and the back key: interstitial, the menu, the app-wide music again.
    void GoBack();

    // Playback rate of key i with the selected instrument.
    float PlaybackRate(int key) const;

    // Header controls of the latest GUI pass.
    struct Controls {
        engine::Rect scroll, zoom, sustain, inst1, inst2, inst3, back;
    };
    Controls ControlRects() const;

private:
    void HandleTouches(const std::vector<engine::Touch>& touches);
    bool Touches(int key, engine::Vec2 gui) const;
    void StrikeKey(int key);
    void UpdateFingerPositions(const std::vector<engine::Touch>& touches);
    void ReleaseUntouchedKeys();
    void DropAllVoices();
    void SelectInstrument(int which);
    void LayOutKeys();
    void FollowScreenSize();
    engine::Vec2 GuiPoint(engine::Vec2 screen) const;
    // The desktop mouse as one finger, when there is no touch screen.
    std::vector<engine::Touch> CurrentTouches();

    BackKey backKey_;
    engine::Vec2 lastMouse_;
    int layoutW_ = 0, layoutH_ = 0;  // screen size that W, H and yOffset were taken from
};
