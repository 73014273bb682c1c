// Ad unit identifiers of the build. They have the shape that the networks expect and name no real
// account: every digit of the publisher is 0.
#pragma once

namespace veil::AdUnitIds {

constexpr const char* Interstitial = "ca-app-pub-0000000000000000/0000000001";
constexpr const char* InterstitialInapp = "ca-app-pub-0000000000000000/0000000002";
constexpr const char* InterstitialPlayGame = "ca-app-pub-0000000000000000/0000000003";
constexpr const char* InterstitialEndGame = "ca-app-pub-0000000000000000/0000000004";
constexpr const char* AppOpen = "ca-app-pub-0000000000000000/0000000005";
constexpr const char* NativeOverlay = "ca-app-pub-0000000000000000/0000000006";

}  // namespace veil::AdUnitIds
