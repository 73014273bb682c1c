/*
 * Covers a screen change with an overlay whose bar fills over a given time, then runs the caller's
 * callback. Show starts the Fill routine only when the remote switch is on and a canvas was found.
 * Otherwise it runs the callback at once, so a caller can put its transition there in either case.
 * ShowInstant only raises the overlay: it starts no routine and takes no callback.
 */
#include "game/round/LoadingScreen.h"

#include "game/ads/AdMgr.h"
#include "game/ads/RootManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"

namespace veil {

namespace {

bool LoadingShow() { return RootManager::Instance && RootManager::Instance->LoadingShow; }

void SetMrec(bool on) {
    if (AdMgr* ads = AdMgr::Instance()) ads->OnMrec(on);
}

}  // namespace

LoadingScreen& LoadingScreen::Instance() {
    if (!_instance) _instance = FindComponent<LoadingScreen>();
    if (!_instance) _instance = &Object::Create("LoadingScreenRunner").Add<LoadingScreen>();
    return *_instance;
}

void LoadingScreen::OnCreate() {
    if (!_instance) _instance = this;
}

void LoadingScreen::ResolveOverlay() {
    // A null canvasGO forces a new search even after an earlier one has finished.
    if (resolved && canvasGO) return;
    Object* canvas = FindInScene("LoadingCanvas");
    if (canvas) {
        canvasGO = canvas;
        Object* bar = canvas->Child("Bg/Pro/Fill");
        Image* image = bar ? bar->Get<Image>() : nullptr;
        if (!image) {
            // Without an image at the expected path, the first filled image under the canvas
            // serves as the bar.
            for (Image* candidate : canvas->AllInChildren<Image>(Include::Inactive)) {
                if (candidate->type == Image::Type::Filled) {
                    image = candidate;
                    break;
                }
            }
        }
        fill = image;
        canvas->SetActive(false);
    }
    resolved = true;
}

void LoadingScreen::Show(float seconds, Action onComplete) {
    ResolveOverlay();
    if (!LoadingShow()) {
        // A running Fill hides the canvas itself, so it is left alone here.
        if (canvasGO && !running) canvasGO->SetActive(false);
        if (onComplete) onComplete();
        return;
    }
    if (!canvasGO) {
        if (onComplete) onComplete();
        return;
    }
    Log::Info("Show MREC");
    SetMrec(true);
    Stop(running);
    running = 0;
    running = Start(Fill(seconds, std::move(onComplete)));
}

// Runs on unscaled time, so that it goes on while the game's clock is paused.
Routine LoadingScreen::Fill(float seconds, Action onComplete) {
    canvasGO->SetActive(true);
    canvasGO->MoveToLastSibling();
    if (fill) fill->SetFillAmount(0);
    // The floor also keeps the division below defined: a request for 0 seconds runs as 0.05.
    seconds = std::max(seconds, MinSeconds);
    float t = 0;
    while (t < seconds) {
        t += Time().unscaledDt;
        if (fill) fill->SetFillAmount(t / seconds);
        co_await NextFrame();
    }
    // The full bar is held until the next frame before the canvas goes.
    if (fill) fill->SetFillAmount(1);
    co_await NextFrame();
    if (canvasGO) canvasGO->SetActive(false);
    // Cleared before the callback, because a Show made from inside it would otherwise stop the
    // very routine that is running it.
    running = 0;
    if (onComplete) onComplete();
    Log::Info("Off MREC");
    SetMrec(false);
    if (RootManager::Instance && RootManager::Instance->OnInterPlayGame) {
        RootManager::ShowInterAds_Native();
    }
}

void LoadingScreen::ShowInstant() {
    LoadingScreen& screen = Instance();
    screen.ResolveOverlay();
    if (!screen.canvasGO) return;
    if (!LoadingShow()) {
        screen.canvasGO->SetActive(false);
        return;
    }
    screen.canvasGO->SetActive(true);
    screen.canvasGO->MoveToLastSibling();
    if (screen.fill) screen.fill->SetFillAmount(InstantFill);
}

}  // namespace veil
