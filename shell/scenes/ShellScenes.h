#pragma once

// The scene the app starts in.
inline constexpr const char* kShellFirstScene = "Splash";

// Registers the splash, the main menu ("menu") and a "coming soon" screen for every activity scene
// the menu opens that nothing else has registered yet. Call it after the activities have
// registered their own scenes, so theirs are kept.
void RegisterShellScenes();
