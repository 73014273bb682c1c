/*
 * Plays an ad network on a ServiceThread: results and ad events are scheduled with a due time and
 * run once OnFrameStart calls RunDue, so no handler is raised from within Show or a load call. A
 * loaded ad puts its card on the shared AdScreen and turns the card's taps and closing into its
 * own events.
 */
#include "services/LocalAdNetwork.h"

#include <cmath>

#include "services/AdScreen.h"
#include "services/LocalSettings.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

// Real time, so that events still fall due while AdScreen keeps the world paused.
double Now() { return World::Current().RealClock().Seconds(); }

/// One ad of the local network. Its state is touched by the main thread and by the network's
/// thread, but never by both at once: the main thread waits while the network's thread works.
class LocalAd : public AdNetwork::FullScreenAd, public std::enable_shared_from_this<LocalAd> {
public:
    LocalAd(ServiceThread& thread, std::string adUnitId, std::string format)
        : _thread(thread), _adUnitId(std::move(adUnitId)), _format(std::move(format)) {}

    bool CanShowAd() const override { return !_used && !_destroyed; }

    // Each refusal here is reported through onFailed, later and on the network's thread.
    void Show() override {
        const LocalAdBehaviour& behaviour = LocalSettings().network;
        if (!CanShowAd()) return Raise([](LocalAd& ad) { ad.onFailed.Raise({"The ad was used"}); });
        // Set before the outcome is known, so an ad that fails to show is spent as well and a new
        // one must be loaded.
        _used = true;
        if (!behaviour.Shows(_format)) {
            return Raise([](LocalAd& ad) { ad.onFailed.Raise({"The ad could not be shown"}); });
        }
        // The card must not keep the ad alive: once its holders let it go, a tap or closing raises
        // nothing.
        const std::weak_ptr<LocalAd> self = weak_from_this();
        const bool shown = World::Current().Use<AdScreen>().Show({
            .network = "second ad network",
            .format = _format == "appOpen" ? "App open" : "Interstitial",
            .onClick =
                [self] {
                    if (const auto ad = self.lock())
                        ad->Raise([](LocalAd& a) { a.onClicked.Raise(); });
                },
            .onClose =
                [self] {
                    if (const auto ad = self.lock())
                        ad->Raise([](LocalAd& a) { a.onClosed.Raise(); });
                },
        });
        if (!shown) {
            return Raise([](LocalAd& ad) { ad.onFailed.Raise({"Another ad is on screen"}); });
        }
        // Millionths of the currency unit: revenue of 0.0125 becomes 12500. Rounding absorbs the
        // error of the floating-point product.
        const AdNetwork::AdValue value{std::llround(behaviour.revenue * 1e6), "USD"};
        // One task raises all three, which fixes their order.
        Raise([value](LocalAd& ad) {
            ad.onOpened.Raise();
            ad.onImpressionRecorded.Raise();
            ad.onPaid.Raise(value);
        });
    }

    void Destroy() override { _destroyed = true; }

    std::optional<std::string> ResponseInfo() const override {
        return "{\"adapter\": \"" + std::string(LocalAdNetwork::AdapterName) + "\", \"unit\": \"" +
               _adUnitId + "\"}";
    }

private:
    /// Raises handlers on the network's thread, unless the ad is destroyed by then.
    template <class Raising>
    void Raise(Raising raising) {
        // The check is made when the task runs, so Destroy also silences events that are already
        // scheduled. The shared pointer keeps the ad alive until then.
        _thread.Schedule(Now(), [self = shared_from_this(), raising] {
            if (!self->_destroyed) raising(*self);
        });
    }

    // Borrowed from the network, which must outlive its ads.
    ServiceThread& _thread;
    std::string _adUnitId;
    std::string _format;
    bool _used = false;
    bool _destroyed = false;
};

}  // namespace

AdNetwork& AdNetwork::ProvideLocal(World& world) {
    return world.Provide<AdNetwork, LocalAdNetwork>();
}

void LocalAdNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
    _thread.Schedule(Now() + LocalSettings().initDelay, [done] {
        done({{{AdapterName, AdapterState::Ready}}});
    });
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                      LoadDone done) {
    Load(adUnitId, "interstitial", std::move(done));
}

void LocalAdNetwork::LoadAppOpen(const std::string& adUnitId, const AdRequest&, LoadDone done) {
    Load(adUnitId, "appOpen", std::move(done));
}

void LocalAdNetwork::Load(const std::string& adUnitId, const char* format, LoadDone done) {
    const LocalAdBehaviour& behaviour = LocalSettings().network;
    // Decided at the request, not at completion: a change of settings during the delay affects
    // later loads only.
    const bool fills = behaviour.Fills(format);
    auto ad = std::make_shared<LocalAd>(_thread, adUnitId, format);
    _thread.Schedule(Now() + behaviour.loadDelay, [fills, ad, done] {
        if (fills) {
            done(ad, std::nullopt);
        } else {
            done(nullptr, AdError{"No fill."});
        }
    });
}

void LocalAdNetwork::OnFrameStart(float) { _thread.RunDue(Now()); }

}  // namespace veil
