#pragma once

#include "engine/ui/Image.h"

namespace veil {

/// The start-up loading bar: it fills at a randomly varying speed, asks for the app-open ad past
/// 95 percent and opens the game scene when it is full.
class PanelLoading : public Component {
public:
    Ref<Image> imgFill;
    float timeLoad = 6;  ///< Seconds of progress at speed 1.
    float currentTime = 0;
    float speed = 0;
    bool isShowAOA = false;
    bool isIntAds = false;

    void LoadScene();

protected:
    void OnStart() override;
    void OnUpdate(float dt) override;

private:
    /// The share of the bar past which the app-open ad is asked for.
    static constexpr double AppOpenAt = 0.95;

    void AskForAppOpen();
};

}  // namespace veil
