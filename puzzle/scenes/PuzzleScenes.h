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

// World units: the game page's camera shows at least this many units of height.
inline constexpr float kClassicViewHeight = 1080;
inline constexpr float kBlockViewHeight = 1440;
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
