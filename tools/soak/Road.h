// Ways to the moments of a match that tools stop at, through the playtest driver.
#pragma once

#include <string>
#include <vector>

#include "Driver.h"

namespace veil::soak {

/// Milliseconds of steady time since `start`.
double MillisecondsSince(std::chrono::steady_clock::time_point start);

/// Plays from start-up to the home screen, closing whatever ad is in the way. Throws
/// std::runtime_error when the home screen does not come.
void ReachHome(playtest::Driver& driver);
/// Selects a room in the home state.
void SelectRoom(int index);
/// How many rooms the level table holds.
int RoomCount();
std::string CurrentRoom();
/// Starts a round through the home screen's replay entry: the round start itself and the frame
/// after it, in which what it made begins. Milliseconds.
double StartRound(playtest::Driver& driver, bool playerSeeks);
/// Runs frames until the seeker bots search for the hiding player, and two seconds more.
void ReachHunt(playtest::Driver& driver);
void GoHome(playtest::Driver& driver);
/// The characters that move in the match: the player and the bots.
int CountCharacters();

}  // namespace veil::soak
