#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/Handlers.h"
#include "engine/scene/System.h"

namespace veil {

class World;

/// The second ad network: interstitial and app-open ads by ad unit identifier. Its initialisation
/// report, load completions and ad events arrive on a thread of the network's own.
class AdNetwork : public System {
public:
    enum class AdapterState { NotReady, Ready };
    struct InitializationStatus {
        std::map<std::string, AdapterState> adapters;
    };
    struct AdError {
        std::string message;
    };
    /// One paid impression.
    struct AdValue {
        std::int64_t valueMicros = 0;
        std::string currencyCode;
    };
    struct AdRequest {};

    /// A loaded interstitial or app-open ad. Its handlers are raised on the network's thread.
    class FullScreenAd {
    public:
        virtual ~FullScreenAd() = default;

        Handlers<AdValue> onPaid;
        Handlers<> onImpressionRecorded;
        Handlers<> onClicked;
        Handlers<> onOpened;
        Handlers<> onClosed;
        Handlers<AdError> onFailed;

        virtual bool CanShowAd() const = 0;
        /// May throw std::runtime_error when the ad cannot be put on screen.
        virtual void Show() = 0;
        /// No handler is raised after this.
        virtual void Destroy() = 0;
        virtual std::optional<std::string> ResponseInfo() const = 0;
    };
    /// Either an ad or an error.
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

    static AdNetwork& ProvideLocal(World& world);

    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadDone done) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             LoadDone done) = 0;
};

}  // namespace veil
