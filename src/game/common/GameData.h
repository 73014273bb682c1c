#pragma once

#include "engine/core/Event.h"

namespace veil {

/// The game's persistent values in the obscuring store. Every read goes to the store and every
/// write is saved at once, so nothing is cached here.
class GameData {
public:
    /// Raised after Music is written.
    static inline Event<> OnMusicChanged;

    static int Coin();
    static void SetCoin(int value);
    /// 1 once the player has gone to rate the game.
    static int isRate();
    static void SetIsRate(int value);
    /// 0 until the game scene's first start after installation.
    static int GameSession1();
    static void SetGameSession1(int value);
    /// How often the game scene has started, reloads counted.
    static int IsSession1();
    static void SetIsSession1(int value);

    // Kept beside them; the game reads none of these.
    static bool Music();
    static void SetMusic(bool on);
    static bool Sound();
    static void SetSound(bool on);
    static bool Vibrate();
    static void SetVibrate(bool on);
    static int IndexPlayer();
    static void SetIndexPlayer(int value);
    static int Tutorial();
    static void SetTutorial(int value);
    static int FloorInter();
    static void SetFloorInter(int value);
    static int Rate();
    static void SetRate(int value);
    static int AOAFisrt();
    static void SetAOAFisrt(int value);
    static int Native();
    static void SetNative(int value);
    static int InterSplash();
    static void SetInterSplash(int value);
    static int AOAInter();
    static void SetAOAInter(int value);
    static int TimeInterAds();
    static void SetTimeInterAds(int value);
};

}  // namespace veil
