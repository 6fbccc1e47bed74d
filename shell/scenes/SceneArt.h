/*
 * Gives the shell's screens compile-time names for their pictures, sounds and font. MakeImage and
 * ShowMusicPictures hand such paths to Resources::Load, with pictures under "ui/" and sounds under
 * "audio/". ContentDataTests spells out many of the picture names again without the "ui/" prefix,
 * so a rename here has to be repeated there and in the picture table it reads.
 */
#pragma once

// Resource paths of the shell's pictures and sounds, in one place so the content pipeline's names
// are easy to follow.
namespace shell_scenes::art {

// MakeBackground stretches this over its whole parent without keeping the proportions.
inline constexpr const char* kBackground = "ui/background";
inline constexpr const char* kPanel = "ui/panel";
inline constexpr const char* kLogo = "ui/logo";
inline constexpr const char* kBack = "ui/back";
inline constexpr const char* kClose = "ui/close";
// MakeMusicToggle uses this as the button's first icon; ShowMusicPictures then gives it to the
// toggle together with kMusicOff.
inline constexpr const char* kMusicOn = "ui/music_on";
inline constexpr const char* kMusicOff = "ui/music_off";
inline constexpr const char* kOpinion = "ui/menu_opinion";
inline constexpr const char* kPrivacy = "ui/menu_privacy";

inline constexpr const char* kColoringA = "ui/menu_coloring_a";
inline constexpr const char* kColoringB = "ui/menu_coloring_b";
inline constexpr const char* kFreeDraw = "ui/menu_drawing";
inline constexpr const char* kPiano = "ui/menu_piano";
inline constexpr const char* kTracing = "ui/menu_letters";
// Puzzle modes in button order: color-block, classic, sticker, tangram.
inline constexpr const char* kPuzzleModes[4] = {"ui/menu_puzzle_blocks", "ui/menu_puzzle_jigsaw",
                                                "ui/menu_puzzle_sticker", "ui/menu_puzzle_shapes"};

// Round button faces, "ui/round_" + colour.
inline constexpr const char* kRoundRed = "ui/round_red";
inline constexpr const char* kRoundOrange = "ui/round_orange";
inline constexpr const char* kRoundYellow = "ui/round_yellow";
inline constexpr const char* kRoundGreen = "ui/round_green";
inline constexpr const char* kRoundBlue = "ui/round_blue";
inline constexpr const char* kRoundPurple = "ui/round_purple";
inline constexpr const char* kRoundPink = "ui/round_pink";

inline constexpr const char* kMusic = "audio/music/background";
inline constexpr const char* kSfxPoppingBubble = "audio/sfx/poppingBubble";
inline constexpr const char* kSfxRocket = "audio/sfx/rocketMusic";
inline constexpr const char* kSfxWin = "audio/sfx/win";
inline constexpr const char* kSfxExplode = "audio/sfx/explode";
inline constexpr const char* kSfxSelect = "audio/sfx/select";
inline constexpr const char* kSfxBubble = "audio/sfx/bubble";

// Has no folder prefix, unlike the paths above: MakeLabel assigns it to the label's font as it
// stands.
inline constexpr const char* kFont = "ComicNeue-Bold";

}  // namespace shell_scenes::art
