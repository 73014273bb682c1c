#pragma once

#include <map>

#include "services/Mediation.h"

namespace veil {

/// The mediation service played on this machine: ads load after a short delay and fill unless
/// services.json says otherwise, and full-screen ones show as a card on the AdScreen.
class LocalMediation : public Mediation {
public:
    static constexpr const char* NetworkName = "Local";

    void SetSdkKey(const std::string& key) override { _keySet = !key.empty(); }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }

    void Load(Format format, const std::string& adUnitId) override;
    bool IsReady(Format format, const std::string& adUnitId) const override;
    void Show(Format format, const std::string& adUnitId) override;

    void CreateBanner(const std::string& adUnitId, Position position) override;
    void SetBannerExtraParameter(const std::string&, const std::string&,
                                 const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, const Color&) override {}
    void ShowBanner(const std::string& adUnitId) override { SetShown(adUnitId, true); }
    void HideBanner(const std::string& adUnitId) override { SetShown(adUnitId, false); }

    void CreateMRec(const std::string& adUnitId, Position position) override;
    void CreateMRec(const std::string& adUnitId, float x, float y) override;
    void ShowMRec(const std::string& adUnitId) override { SetShown(adUnitId, true); }
    void HideMRec(const std::string& adUnitId) override { SetShown(adUnitId, false); }

    float ScreenDensity() const override { return 2.0f; }

    bool KeySet() const { return _keySet; }
    /// How many loads of the format have begun.
    int LoadCount(Format format) const { return _loads[static_cast<int>(format)]; }
    /// Where a banner or rectangle was put; for a rectangle at a point, `Centered`.
    Position PositionOf(const std::string& adUnitId) const;
    /// The point at which a rectangle was put, in density-independent units; none for one put
    /// at a named position.
    std::optional<Vec2> PointOf(const std::string& adUnitId) const;

    void OnFrameStart(float realDt) override;

private:
    enum class State { Empty, Loading, Ready, Showing };
    struct Unit {
        Format format = Format::Interstitial;
        State state = State::Empty;
        Position position = Position::BottomCenter;
        std::optional<Vec2> point;
        bool shown = false;  ///< Banner and rectangle: asked to be on screen.
    };
    struct Pending {
        double due;
        Action raise;
    };

    static const char* FormatName(Format format);
    AdInfo Info(const std::string& adUnitId, Format format) const;
    void Later(double delay, Action raise);
    void StartLoad(const std::string& adUnitId, Format format);
    void SetShown(const std::string& adUnitId, bool shown);
    void Refresh(Format slot);

    std::map<std::string, Unit> _units;
    std::vector<Pending> _pending;
    int _loads[5] = {};
    bool _keySet = false;
    bool _initialized = false;
    bool _initializing = false;
};

}  // namespace veil
