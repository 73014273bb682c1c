#pragma once

#include "engine/scene/Object.h"

namespace veil {

/// Finds a room's staircases by sampling its height on a grid and lays an invisible sloped box
/// over each, so that character controllers and the navigation bake meet one smooth slope where
/// the room has steps. A room is analysed once: the container of its ramps marks it.
class StairRampBuilder {
public:
    static constexpr const char* ContainerName = "AutoStairRamps";
    static constexpr float ScanStep = 2.5f;     ///< World units between grid cells.
    static constexpr float PlayableRise = 32;   ///< World units above the floor the rays start.
    static constexpr float SlopeMinDeg = 22;    ///< Least overall slope of a staircase.
    static constexpr float SlopeMaxDeg = 53;    ///< Greatest overall slope of a staircase.
    static constexpr float TreadFlatDeg = 18;   ///< A surface flatter than this is a tread.
    static constexpr float MinRise = 4;         ///< World units of height within a staircase.
    static constexpr float MaxRampDeg = 48;     ///< Steepest ramp that is built.
    static constexpr float MinRun = 4;          ///< World units of a ramp's horizontal length.
    static constexpr int MinCells = 8;          ///< Grid cells of the smallest staircase.
    static constexpr float DirMergeDot = 0.5f;  ///< Least agreement of a cell's uphill way.
    static constexpr float Thickness = 2;       ///< World units of a ramp box.
    static constexpr float SurfaceLift = 0.4f;  ///< World units of the top face over the steps.
    static constexpr float LengthMargin = 3;    ///< World units added at each end.
    static constexpr float WidthMargin = 2.5f;  ///< World units added at each side.
    static constexpr int RampLayer = 0;

    /// Adds the ramps to the room the first time; nothing for a null or processed room.
    static void EnsureRampsForRoom(Object* room);
};

}  // namespace veil
