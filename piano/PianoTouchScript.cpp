/*
 * Turns touches into piano notes and draws the keyboard. Update hit-tests the touches against the
 * key rectangles, strikes keys that are entered and releases those no finger covers. OnGUI handles
 * the header controls and then recomputes those rectangles from scroll and zoom, so Update works
 * with the layout of the latest GUI pass. The two sides also share playedSound, which stops a
 * sliding finger from repeating a note and selects the pressed picture. Hit tests use GUI
 * coordinates, with y growing downwards, so touch positions go through GuiPoint first.
 */
#include "piano/PianoTouchScript.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/PromotionObjects.h"
#include "shell/back.h"

using namespace engine;

namespace {

// The right and bottom edges are excluded, so a point on the border between two neighbouring keys
// hits only one of them.
bool Contains(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Two decimals, as positions are usually printed: "(12.00, 340.50)".
std::string PositionText(Vec2 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

}  // namespace

// StrikeKey takes any value but 1 as the second voice, so the zeros from the header would start
// every key on Sounds2.
PianoTouchScript::PianoTouchScript() {
    note.fill(1);
}

// Flips y from bottom-up to top-down: on a screen 720 high, y = 700 becomes 20.
Vec2 PianoTouchScript::GuiPoint(Vec2 screen) const {
    return {screen.x, static_cast<float>(world().screenHeight()) - screen.y};
}

void PianoTouchScript::Start() {
    for (int i = 0; i < kKeys; ++i) {
        for (auto* voices : {&Sounds1, &Sounds2}) {
            GameObject& go = world().CreateObject(std::string(voices == &Sounds1 ? "Voice1_" : "Voice2_") +
                                                  std::to_string(i));
            auto& source = go.AddComponent<AudioSource>();
            // Matches inst1, which is the one selected by default; SelectInstrument swaps the
            // clips later.
            source.setClip(Instrument1);
            (*voices)[static_cast<size_t>(i)] = Ref<AudioSource>(&source);
        }
        playedSound[static_cast<size_t>(i)] = false;
        note[static_cast<size_t>(i)] = 1;
    }
    const int screenW = world().screenWidth(), screenH = world().screenHeight();
    // Integer division: a height of 720 gives a header of 144 and leaves 576 for the keyboard.
    yOffset = screenH / 5;
    CurrentVol = Vol1;
    OctaveOffset = Inst1Offset;
    TransposeOffset = 0;
    H = static_cast<float>(screenH - yOffset);
    W = static_cast<float>(screenW);
    layoutW_ = screenW;
    layoutH_ = screenH;
    keys = vSliderValue;
    // (31 - keys) white-key widths: the view opens on white key 31 - keys (A3 at ten keys).
    hSliderValue = W * 62 / keys * 0.5f - W;

    AdsInit::CloseBanner();
    if (Config::sharedConfig->isSupportPush) {
        PromotionObjects::ShowItem(false);
        PromotionObjects::ShowList(false);
    }

    // A missing sample leaves its instrument silent; the keyboard still works.
    const std::shared_ptr<AudioClip>* clips[] = {&Instrument1, &Instrument2, &Instrument3};
    for (int k = 0; k < 3; ++k)
        if (!*clips[k])
            Log::Warning("piano: no sample for instrument " + std::to_string(k + 1) + "; it plays silently");
}

// Twelve semitones double the rate. For A3 (key 21) with an octave offset of -12 the sum is 12 -
// 12 = 0 and the rate 1; A2 then gets 2^-1 = 0.5.
float PianoTouchScript::PlaybackRate(int key) const {
    const int semitones = pitches1[static_cast<size_t>(key)] + OctaveOffset + TransposeOffset;
    return std::pow(2.f, static_cast<float>(semitones) / 12.f);
}

std::vector<Touch> PianoTouchScript::CurrentTouches() {
    std::vector<Touch> touches = Input::touches();
    if (!touches.empty() || Input::isMobile()) return touches;
    // No touch screen: the left mouse button is finger 0.
    const Vec3 m3 = Input::mousePosition();
    const Vec2 m{m3.x, m3.y};
    Touch t;
    t.fingerId = 0;
    t.position = m;
    if (Input::GetMouseButtonDown(0)) {
        t.phase = TouchPhase::Began;
    } else if (Input::GetMouseButton(0)) {
        // A held but motionless mouse is Stationary, which strikes nothing; any movement lets it
        // slide onto other keys.
        t.phase = (m.x != lastMouse_.x || m.y != lastMouse_.y) ? TouchPhase::Moved : TouchPhase::Stationary;
        t.deltaPosition = m - lastMouse_;
    } else if (Input::GetMouseButtonUp(0)) {
        t.phase = TouchPhase::Ended;
    } else {
        lastMouse_ = m;
        return touches;
    }
    lastMouse_ = m;
    touches.push_back(t);
    return touches;
}

void PianoTouchScript::GoBack() {
    AdsInit::ShowIntAds();
    SceneManager::LoadScene("menu");
    back::PlayMusic();
}

void PianoTouchScript::Update() {
    // Leaves before touches are handled, so the frame that goes back to the menu strikes no key.
    if (backKey_.Pressed()) {
        GoBack();
        return;
    }
    HandleTouches(CurrentTouches());
}

void PianoTouchScript::HandleTouches(const std::vector<Touch>& touches) {
    // No finger is left, so every key picture goes up. With sustain on, the voices are left to
    // ring out.
    if (touches.empty()) {
        playedSound.fill(false);
        if (!sustain) DropAllVoices();
        return;
    }
    for (const Touch& touch : touches) {
        const Vec2 p = GuiPoint(touch.position);
        switch (touch.phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved: {
                // A new finger strikes even a held key; a sliding one only keys it has just entered.
                const bool restrike = touch.phase == TouchPhase::Began;
                for (int i = 0; i < kKeys; ++i) {
                    const auto k = static_cast<size_t>(i);
                    // Without this test a finger moving within one key would strike it again on
                    // every frame.
                    if (!restrike && playedSound[k]) continue;
                    if (Touches(i, p)) StrikeKey(i);
                }
                break;
            }
            case TouchPhase::Stationary:
                Log::Info("Touch index " + std::to_string(touch.fingerId) + " is stationary at position " +
                          PositionText(touch.position));
                break;
            // The ended touch is still in the list, so UpdateFingerPositions counts it and its key
            // stays down for this frame. The key is let go once a later list no longer has that
            // touch.
            case TouchPhase::Ended:
                Log::Info("Touch index " + std::to_string(touch.fingerId) + " ended at position " +
                          PositionText(touch.position));
                break;
            case TouchPhase::Canceled:
                Log::Info("Touch index " + std::to_string(touch.fingerId) + " cancelled");
                break;
        }
        // This runs once per touch but reads the positions of the whole list, up to ten, so
        // handling one finger does not release a key that another one holds. It follows the
        // strike, so a finger sliding to a new key sounds that key before the old one is released.
        UpdateFingerPositions(touches);
        ReleaseUntouchedKeys();
    }
}

bool PianoTouchScript::Touches(int key, Vec2 p) const {
    // Keys scrolled out of view keep their rectangles; a pointer dragged past the window edge must
    // not play them unseen.
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(world().screenWidth()) ||
        p.y >= static_cast<float>(world().screenHeight()))
        return false;
    const auto k = static_cast<size_t>(key);
    // The first rectangle is a white key's lower half or a whole black key, the second a white
    // key's upper strip. LayOutKeys fills topRects for white keys only; a black key's entry has
    // zero width and so contains no point.
    return Contains(playRects[k], p) || Contains(topRects[k], p);
}

// Alternates between the key's two voices, so a repeated note starts on one while the other is
// silenced separately. Pitch and volume are set at each strike, which is when a newly selected
// instrument's offset and volume take effect.
void PianoTouchScript::StrikeKey(int key) {
    const auto k = static_cast<size_t>(key);
    AudioSource* striking = nullptr;
    AudioSource* other = nullptr;
    if (note[k] == 1) {
        striking = Sounds1[k].get();
        other = Sounds2[k].get();
        note[k] = 2;
    } else {
        striking = Sounds2[k].get();
        other = Sounds1[k].get();
        note[k] = 1;
    }
    if (striking) {
        // On fast repeats this voice may still be sounding from two strikes ago.
        if (striking->isPlaying()) striking->Stop();
        striking->setPitch(PlaybackRate(key));
        striking->setVolume(CurrentVol);
    }
    if (other) other->setVolume(NoteOffVol);  // the previous note fades under the new one
    if (striking) striking->Play();
    playedSound[k] = true;
}

// Needs at least one touch, since spare slots read touches[0]; HandleTouches returns earlier on an
// empty list.
void PianoTouchScript::UpdateFingerPositions(const std::vector<Touch>& touches) {
    // Slots beyond the touches repeat touch 0, so they hold no key of their own.
    for (size_t f = 0; f < fingerPos.size(); ++f)
        fingerPos[f] = GuiPoint((f < touches.size() ? touches[f] : touches[0]).position);
}

void PianoTouchScript::ReleaseUntouchedKeys() {
    for (size_t k = 0; k < kKeys; ++k) {
        bool touched = false;
        for (const Vec2& p : fingerPos)
            if (Touches(static_cast<int>(k), p)) {
                touched = true;
                break;
            }
        if (touched) continue;
        // Cleared even under sustain, so the key is drawn up and a sliding finger can strike it
        // again; sustain only spares the voices from being turned down.
        playedSound[k] = false;
        if (sustain) continue;
        for (auto* voice : {Sounds1[k].get(), Sounds2[k].get()})
            if (voice && voice->isPlaying()) voice->setVolume(NoteOffVol);
    }
}

// Lowers the volume instead of stopping playback; the next strike on a voice sets its volume
// again.
void PianoTouchScript::DropAllVoices() {
    for (size_t k = 0; k < kKeys; ++k)
        for (auto* voice : {Sounds1[k].get(), Sounds2[k].get()})
            if (voice) voice->setVolume(NoteOffVol);
}

void PianoTouchScript::MouseUpMethod() {
    playedSound.fill(false);
    if (!sustain) DropAllVoices();
}

// The argument must be 1, 2 or 3, since which - 1 indexes the tables below. Voices get the new
// clip here, but their pitch and volume only at the next StrikeKey.
void PianoTouchScript::SelectInstrument(int which) {
    inst1 = which == 1;
    inst2 = which == 2;
    inst3 = which == 3;
    const int32_t offsets[] = {Inst1Offset, Inst2Offset, Inst3Offset};
    const float volumes[] = {Vol1, Vol2, Vol3};
    const std::shared_ptr<AudioClip>* clips[] = {&Instrument1, &Instrument2, &Instrument3};
    OctaveOffset = offsets[which - 1];
    for (size_t k = 0; k < kKeys; ++k)
        for (auto* voice : {Sounds1[k].get(), Sounds2[k].get()})
            if (voice) voice->setClip(*clips[which - 1]);
    CurrentVol = volumes[which - 1];
}

// Derives the header from its height and the screen width. At 1280 by 720 with no downward shift,
// Y = 144, q = 36 and c = 664, so the buttons are 72 pixels square at y = 36. Sustain starts at x
// = 484 and the instruments at 592, 700 and 808, 108 pixels apart.
PianoTouchScript::Controls PianoTouchScript::ControlRects() const {
    const int Y = yOffset, M = movedowntopbar;
    const float q = static_cast<float>(Y / 4);
    const float c = W * 0.5f - static_cast<float>(Y / 80) + 25;
    const float side = static_cast<float>(Y / 2);
    const float row = static_cast<float>(Y / 2 - Y / 4 + M);
    const float sliderY = static_cast<float>(Y / 2 - Y / 10 + M);
    const int screenW = world().screenWidth(), screenH = world().screenHeight();
    float backX = W * 0.5f - 2 * q - static_cast<float>(Y / 80) - static_cast<float>(screenW * 830 / 1920);
    const float aspect = screenH > 0 ? static_cast<float>(screenW) / static_cast<float>(screenH) : 0.f;
    // The back button nears the left edge as the screen narrows. At 960 by 720 backX is 480 - 72 -
    // 1 - 415 = -8, and the 10 added brings it to 2.
    if (aspect < 1.2f)
        backX += 60;
    else if (aspect < 1.5f)
        backX += 10;
    auto button = [&](float x) { return Rect{x, row, side, side}; };
    Controls r;
    r.scroll = {q + 70, sliderY, W / 5, 40};
    r.zoom = {W - q - W / 5, sliderY, W / 5, 40};
    r.sustain = button(c - 5 * q);
    r.inst1 = button(c - 2 * q);
    r.inst2 = button(c + q);
    r.inst3 = button(c + 4 * q);
    r.back = button(backX);
    return r;
}

// Scroll is in pixels, so it has to grow with the width, and must be scaled before W is replaced.
// Going from 1280 to 1920 turns 2688 into 4032, which at ten keys is still 21 key widths.
void PianoTouchScript::FollowScreenSize() {
    const int screenW = world().screenWidth(), screenH = world().screenHeight();
    if (screenW == layoutW_ && screenH == layoutH_) return;
    // A resized desktop window: the header and keyboard fill it again, and the view keeps its
    // first visible key.
    if (W > 0) hSliderValue *= static_cast<float>(screenW) / W;
    yOffset = screenH / 5;
    H = static_cast<float>(screenH - yOffset);
    W = static_cast<float>(screenW);
    layoutW_ = screenW;
    layoutH_ = screenH;
}

void PianoTouchScript::OnGUI() {
    // Comes first because the controls and keys below are all placed from W, H and yOffset.
    FollowScreenSize();
    const int Y = yOffset, M = movedowntopbar;
    RectHead = {0, static_cast<float>(M), W, static_cast<float>(Y)};
    GUI::DrawTexture(RectHead, Header);

    Controls r = ControlRects();
    // The upper limit is the keyboard's full width less one screen, so at the far end the last key
    // meets the right edge: 6656 - 1280 = 5376 at W = 1280 and ten keys.
    hSliderValue = GUI::HorizontalSlider(r.scroll, hSliderValue, 0, W * 52 / keys - W, nullptr, &style);
    // The range leaves out zero, as keys is a divisor here and in LayOutKeys.
    vSliderValue = GUI::HorizontalSlider(r.zoom, vSliderValue, 5, 20, nullptr, &style);
    keys = vSliderValue;

    // The pictures are drawn first; the buttons over them only catch the press.
    static const GUIStyle kInvisible{};
    if (!hidesustain) {
        GUI::DrawTexture(r.sustain, sustain ? SustainButton_1 : SustainButton_2);
        if (GUI::Button(r.sustain, "", &kInvisible)) sustain = !sustain;
    }
    if (inst1 || inst2 || inst3) {
        GUI::DrawTexture(r.inst1, inst1 ? Inst1Button_1 : Inst1Button_2);
        GUI::DrawTexture(r.inst2, inst2 ? Inst2Button_1 : Inst2Button_2);
        GUI::DrawTexture(r.inst3, inst3 ? Inst3Button_1 : Inst3Button_2);
        GUI::DrawTexture(r.back, Inst3Button_back);
    }
    if (GUI::Button(r.inst1, "", &kInvisible)) SelectInstrument(1);
    if (GUI::Button(r.inst2, "", &kInvisible)) SelectInstrument(2);
    if (GUI::Button(r.inst3, "", &kInvisible)) SelectInstrument(3);
    if (GUI::Button(r.back, "", &kInvisible)) GoBack();

    // Placed after the sliders so the keys drawn below already follow this pass's scroll and zoom.
    LayOutKeys();
    for (size_t i = 0; i < kWhiteKeys; ++i)
        GUI::DrawTexture(Rects[i], playedSound[i] ? WhiteKeyDown : WhiteKey);
    // Black keys overlap the white ones and must be drawn after them.
    for (size_t i = kWhiteKeys; i < kKeys; ++i)
        GUI::DrawTexture(playRects[i], playedSound[i] ? BlackKeyDown : BlackKey);
}

// Each white key gets three rectangles: Rects for the picture, playRects for touches on its lower
// half and topRects for the part of its upper half beside the black keys. A downward shift M moves
// the top by M and the dividing line by half of it: with M = 40 the upper zone starts at Y + 40
// and is H / 2 - 20 high, ending at Y + H / 2 + 20, where the lower one begins.
void PianoTouchScript::LayOutKeys() {
    const float Y = static_cast<float>(yOffset);
    const int M = movedowntopbar;
    const float halfDown = static_cast<float>(M / 2);
    const float s = hSliderValue;
    const float kw = W / keys;
    const float top = Y + static_cast<float>(M);
    for (size_t i = 0; i < kWhiteKeys; ++i) {
        const float x = static_cast<float>(i) * kw - s;
        Rects[i] = {x, top, kw, H - static_cast<float>(M)};
        playRects[i] = {x, Y + H * 0.5f + halfDown, kw, H * 0.5f - halfDown};
        // The last white key has no black neighbour, so its strip takes the full width.
        const float stripWidth = i == kWhiteKeys - 1 ? kw : kw * 0.5f;
        topRects[i] = {values2[i] * kw - s, top, stripWidth, H * 0.5f - halfDown};
    }
    // A black key is centred on the border after its white key. With kw = 128 and s = 0 the first
    // covers x from 64 to 192, between key 0's strip (0 to 64) and key 1's (192 to 256), so their
    // touch areas do not overlap.
    for (size_t k = 0; k < kBlackKeys; ++k)
        playRects[kWhiteKeys + k] = {kw * 0.5f + static_cast<float>(values1[k]) * kw - s, top, kw,
                                     H * 0.5f - halfDown};
}
