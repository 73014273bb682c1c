#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace veil {

/// The pop-ups at a match's decision points: caught, time up, and the victory and defeat results
/// of either role. The bot round controllers call these.
class HideModeResultUI : public Component {
public:
    void ShowCaught(Action onRevive, Action onGiveUp) {
        _onRevive = std::move(onRevive);
        _onGiveUp = std::move(onGiveUp);
    }
    void ShowTimeUp(Action onExtra, Action onGiveUp) {
        _onExtra = std::move(onExtra);
        _onGiveUp2 = std::move(onGiveUp);
    }
    void ShowVictory(const std::string& /*rank*/, int /*survivalSecs*/, int /*paintScore*/) {}
    void ShowDefeat(const std::string& /*rank*/, int /*timeLeftSecs*/, int /*found*/) {}
    void ShowVictorySeek(const std::string& /*rank*/, int /*timeLeftSecs*/, int /*found*/) {}
    void ShowDefeatSeek(const std::string& /*rank*/, int /*timeLeftSecs*/, int /*found*/) {}
    void HideAll() {}

    void OnReviveClicked() { Call(_onRevive); }
    void OnGiveUpClicked() { Call(_onGiveUp); }
    void OnExtraClicked() { Call(_onExtra); }
    void OnGiveUp2Clicked() { Call(_onGiveUp2); }

private:
    static void Call(const Action& action) {
        if (action) action();
    }

    Action _onRevive, _onGiveUp, _onExtra, _onGiveUp2;
};

}  // namespace veil
