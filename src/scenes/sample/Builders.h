// The parts of the game scene, one a feature. SampleScene builds them in this order, so a later
// part may find by name what an earlier one made.
#pragma once

namespace veil::scenes::sample {

/// Camera, light, level table, home backdrop, the player characters and the shell's services.
void BuildShell();
/// The player's movement, camera, climbing, gun and ragdoll components and their controls.
void BuildPlayer();
/// The bot roster and both bot controllers.
void BuildBots();
/// Body paint, picker panel, eyedropper and pose panel.
void BuildPaint();
/// The home screen with its mode buttons, coins and placeholders, and the in-match display.
void BuildHomeScreen();
/// The pop-ups, lobby, in-match display, results, settings and rating.
void BuildScreens();
/// The ad and service objects; the start-up scene holds them too.
void BuildAds();

}  // namespace veil::scenes::sample
