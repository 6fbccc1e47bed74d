#pragma once
#include <string>

namespace engine {
class World;
}
class LevelManager;

// Registers the puzzle: its templates and the scenes "ThemeSelect" (classic themes),
// "ThemeSelectClassic" (color-block themes), "LevelSelect", "GamePage" and "Vectory". Call it before
// RegisterShellScenes, whose placeholders only fill names nobody took.
void RegisterPuzzleScenes();

namespace puzzle_scenes {

// World units: the game page's camera shows at least this many units of height and of width; the
// tray's fixed steps are world units, so these set how much of the tray fits on the screen.
inline constexpr float kClassicViewHeight = 2000;
inline constexpr float kClassicViewWidth = 3300;
inline constexpr float kBlockViewHeight = 1800;
inline constexpr float kBlockViewWidth = 2400;
// Scale of the frame the puzzle is built in, which keeps the board a friendly size in that view.
inline constexpr float kClassicPuzzleScale = 1.25f;
inline constexpr float kBlockPuzzleScale = 1.0f;
// Color-block figures are drawn in a 512 x 512 frame, one unit per pixel, at this scale.
inline constexpr float kFigureScale = 2.0f;

// Fills a catalogue with the levels of the built-in table.
void FillCatalogue(LevelManager& catalogue);
// Template path of a color-block figure; `theme` and `level` 1-based.
std::string FigureTemplate(int theme, int level);

void RegisterPuzzleTemplates();
void BuildThemeSelectScene(engine::World& w, bool colorBlock);
void BuildLevelSelectScene(engine::World& w);
void BuildGamePageScene(engine::World& w);
void BuildVectoryScene(engine::World& w);

}  // namespace puzzle_scenes
