#pragma once

#include "engine/ui/Image.h"

namespace veil {

/// The timed loading overlay run between the screens on the way into a match and back. It shows a
/// medium-rectangle ad while it runs and may ask for an interstitial at its end; the remote switch
/// `LoadingShow` decides whether it shows at all.
class LoadingScreen : public Component {
public:
    float duration = 1.2f;  ///< Seconds for the bar to fill.
    Ref<Object> canvasGO;
    Ref<Image> fill;
    RoutineId running = 0;
    bool resolved = false;

    /// Found, or made on an object of its own.
    static LoadingScreen& Instance();
    static void Run(Action onComplete) {
        Instance().Show(Instance().duration, std::move(onComplete));
    }
    static void Run(float seconds, Action onComplete) {
        Instance().Show(seconds, std::move(onComplete));
    }
    /// Shows the overlay at once with a short bar, before the scene reloads.
    static void ShowInstant();

    void Show(float seconds, Action onComplete);

protected:
    void OnCreate() override;

private:
    /// The shortest transition, in seconds.
    static constexpr float MinSeconds = 0.05f;
    /// The bar's length while a scene reloads.
    static constexpr float InstantFill = 0.06f;

    void ResolveOverlay();
    Routine Fill(float seconds, Action onComplete);

    static inline Ref<LoadingScreen> _instance;
};

}  // namespace veil
