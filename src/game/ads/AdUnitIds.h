// The ad unit identifiers that the game asks for: the second network's four interstitials and its
// app-open ad, and the native overlay's unit. They are settings of the build, given where the game
// library is defined; the defaults name no real account (every digit of the publisher is 0).
#pragma once

namespace veil::AdUnitIds {

extern const char* const Interstitial;
extern const char* const InterstitialInapp;
extern const char* const InterstitialPlayGame;
extern const char* const InterstitialEndGame;
extern const char* const AppOpen;
extern const char* const NativeOverlay;

}  // namespace veil::AdUnitIds
