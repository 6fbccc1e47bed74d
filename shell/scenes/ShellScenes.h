#pragma once

// The scene the app starts in.
inline constexpr const char* kShellFirstScene = "Splash";

// Registers the splash, the main menu ("menu") and a "coming soon" screen for the menu's one
// activity that has not landed yet (letter tracing), unless something else registered it. Call it
// after the activities have registered their own scenes, so theirs are kept.
void RegisterShellScenes();
