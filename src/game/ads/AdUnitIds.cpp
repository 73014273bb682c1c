/*
 * Binds each ad unit constant to a build macro, so pointing the game at another unit means a new
 * build setting and a rebuild.
 */
#include "game/ads/AdUnitIds.h"

namespace veil::AdUnitIds {

const char* const Interstitial = VEILSKIN_AD_UNIT_INTERSTITIAL;
const char* const InterstitialInapp = VEILSKIN_AD_UNIT_INTERSTITIAL_INAPP;
const char* const InterstitialPlayGame = VEILSKIN_AD_UNIT_INTERSTITIAL_PLAYGAME;
const char* const InterstitialEndGame = VEILSKIN_AD_UNIT_INTERSTITIAL_ENDGAME;
const char* const AppOpen = VEILSKIN_AD_UNIT_APP_OPEN;
const char* const NativeOverlay = VEILSKIN_AD_UNIT_NATIVE_OVERLAY;

}  // namespace veil::AdUnitIds
