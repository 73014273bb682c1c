#pragma once

#include <string>

#include "services/Handlers.h"
#include "engine/core/Color.h"
#include "engine/scene/System.h"

namespace veil {

class World;

/// The ad-mediation service: one key, five formats by ad unit identifier, events per format.
/// Events arrive on the main thread.
class Mediation : public System {
public:
    enum class Format { AppOpen, Interstitial, Rewarded, Banner, MRec };
    enum class Position {
        TopLeft,
        TopCenter,
        TopRight,
        Centered,
        BottomLeft,
        BottomCenter,
        BottomRight
    };
    enum class ErrorCode { Unspecified, NoFill, NetworkError, NotReady, DisplayFailed };

    /// One paid impression.
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string format;  ///< "APPOPEN", "INTER", "REWARDED", "BANNER" or "MREC".
        std::string networkName;
        std::string networkPlacement;
        std::string placement;
        double revenue = 0;  ///< US dollars.
    };
    struct Error {
        ErrorCode code = ErrorCode::Unspecified;
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };

    /// The events of one format. Banner and rectangle raise only loaded, loadFailed, clicked and
    /// revenuePaid; only the rewarded format raises rewardReceived.
    struct FormatEvents {
        Handlers<const std::string&, const AdInfo&> loaded;
        Handlers<const std::string&, const Error&> loadFailed;
        Handlers<const std::string&, const AdInfo&> displayed;
        Handlers<const std::string&, const Error&, const AdInfo&> displayFailed;
        Handlers<const std::string&, const AdInfo&> clicked;
        Handlers<const std::string&, const AdInfo&> hidden;
        Handlers<const std::string&, const AdInfo&> revenuePaid;
        Handlers<const std::string&, const Reward&, const AdInfo&> rewardReceived;
    };

    static Mediation& ProvideLocal(World& world);
    static const char* Name(ErrorCode code);

    Handlers<> onInitialized;
    FormatEvents& Events(Format format) { return _events[static_cast<int>(format)]; }

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    /// App-open, interstitial and rewarded.
    virtual void Load(Format format, const std::string& adUnitId) = 0;
    virtual bool IsReady(Format format, const std::string& adUnitId) const = 0;
    virtual void Show(Format format, const std::string& adUnitId) = 0;

    virtual void CreateBanner(const std::string& adUnitId, Position position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void CreateMRec(const std::string& adUnitId, Position position) = 0;
    /// At a point in density-independent units from the top left.
    virtual void CreateMRec(const std::string& adUnitId, float x, float y) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;

    /// Pixels per density-independent unit.
    virtual float ScreenDensity() const = 0;

private:
    FormatEvents _events[5];
};

}  // namespace veil
