// Where the in-match controls sit, in units of the landscape canvases: 1080 high at every screen
// size, and from 1440 (4:3) to 2400 (20:9) or more wide. Only the width changes with the screen,
// so the columns along the two edges stack from bottom to top and never meet, whatever the size.
//
// The left edge, bottom to top: the joystick, the row of the rotate toggle and its two arrows, the
// paint panel when it is open, and the settings button. The right edge holds a column of round
// buttons from the top, and the climb buttons, or the seeker's gun buttons, at the bottom. The
// pose panel opens between the middle and the right-hand column.
#pragma once

#include "engine/core/Math.h"

namespace veil::scenes::sample::layout {

/// The landscape canvases' reference, matched to its height.
inline constexpr Vec2 Landscape{1920, 1080};

/// Of the left-hand column from the screen's edge.
inline constexpr float LeftEdge = 50;

inline constexpr float JoystickSize = 280;
inline constexpr Vec2 JoystickCentre{LeftEdge + JoystickSize / 2, 200};

/// The lower left corners of the rotate toggle and its arrows, a little clear of the joystick.
inline constexpr float RotateToggleSize = 120, RotateArrowSize = 130;
inline constexpr Vec2 RotateToggleCorner{LeftEdge, 360};
inline constexpr Vec2 RotateLeftCorner{LeftEdge + 140, 355};
inline constexpr Vec2 RotateRightCorner{LeftEdge + 290, 355};

/// The settings button's upper left corner, from the screen's upper left.
inline constexpr Vec2 SettingsCorner{LeftEdge, -50};

/// The paint panel's upper left corner from the screen's: below the settings button, and high
/// enough that at its full scale it ends above the rotate row. On a screen narrower than 16:9 it
/// shrinks from this corner only as far as the body in the middle needs, which at 4:3 keeps it at
/// over nine tenths of its height at 16:9; so it starts at the edge rather than beside a button.
inline constexpr Vec2 PaintPanelCorner{LeftEdge, 195};

/// The right-hand column: centres from the screen's upper right corner.
inline constexpr float RightColumn = -90;
inline constexpr float ScoutCameraFromTop = 240;
inline constexpr float PaintGateFromTop = 400;
inline constexpr float PoseGateFromTop = 560;
/// The climb buttons' centres in the same column, from the bottom.
inline constexpr float ClimbUpFromBottom = 340;
inline constexpr float ClimbDownFromBottom = 160;

}  // namespace veil::scenes::sample::layout
