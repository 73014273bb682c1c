#include "services/LocalMediation.h"

#include <algorithm>

#include "services/AdScreen.h"
#include "services/LocalSettings.h"
#include "engine/scene/World.h"

namespace veil {

Mediation& Mediation::ProvideLocal(World& world) {
    return world.Provide<Mediation, LocalMediation>();
}

const char* Mediation::Name(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NotReady: return "NotReady";
        case ErrorCode::DisplayFailed: return "DisplayFailed";
    }
    return "Unspecified";
}

const char* LocalMediation::FormatName(Format format) {
    switch (format) {
        case Format::AppOpen: return "APPOPEN";
        case Format::Interstitial: return "INTER";
        case Format::Rewarded: return "REWARDED";
        case Format::Banner: return "BANNER";
        case Format::MRec: return "MREC";
    }
    return "";
}

namespace {

/// The names that services.json uses.
const char* SettingName(Mediation::Format format) {
    switch (format) {
        case Mediation::Format::AppOpen: return "appOpen";
        case Mediation::Format::Interstitial: return "interstitial";
        case Mediation::Format::Rewarded: return "rewarded";
        case Mediation::Format::Banner: return "banner";
        case Mediation::Format::MRec: return "mrec";
    }
    return "";
}

const char* CardName(Mediation::Format format) {
    switch (format) {
        case Mediation::Format::AppOpen: return "App open";
        case Mediation::Format::Interstitial: return "Interstitial";
        case Mediation::Format::Rewarded: return "Rewarded";
        default: return "";
    }
}

}  // namespace

Mediation::AdInfo LocalMediation::Info(const std::string& adUnitId, Format format) const {
    return {.adUnitIdentifier = adUnitId,
            .format = FormatName(format),
            .networkName = NetworkName,
            .networkPlacement = adUnitId,
            .placement = "",
            .revenue = LocalSettings().mediation.revenue};
}

void LocalMediation::Later(double delay, Action raise) {
    _pending.push_back({World::Current().RealClock().Seconds() + delay, std::move(raise)});
}

void LocalMediation::Initialize() {
    if (_initialized || std::exchange(_initializing, true)) return;
    Later(LocalSettings().initDelay, [this] {
        _initialized = true;
        onInitialized.Raise();
    });
}

void LocalMediation::Load(Format format, const std::string& adUnitId) {
    Unit& unit = _units[adUnitId];
    unit.format = format;
    if (unit.state != State::Empty) return;
    StartLoad(adUnitId, format);
}

void LocalMediation::StartLoad(const std::string& adUnitId, Format format) {
    _units[adUnitId].state = State::Loading;
    ++_loads[static_cast<int>(format)];
    Later(LocalSettings().mediation.loadDelay, [this, adUnitId, format] {
        Unit& unit = _units[adUnitId];
        if (unit.state != State::Loading) return;
        if (!LocalSettings().mediation.Fills(SettingName(format))) {
            unit.state = State::Empty;
            Events(format).loadFailed.Raise(adUnitId, {ErrorCode::NoFill, "No fill"});
            return;
        }
        unit.state = State::Ready;
        Events(format).loaded.Raise(adUnitId, Info(adUnitId, format));
        if (format == Format::Banner || format == Format::MRec) Refresh(format);
    });
}

bool LocalMediation::IsReady(Format format, const std::string& adUnitId) const {
    const auto unit = _units.find(adUnitId);
    return unit != _units.end() && unit->second.format == format &&
           unit->second.state == State::Ready;
}

void LocalMediation::Show(Format format, const std::string& adUnitId) {
    const AdInfo info = Info(adUnitId, format);
    const auto fail = [&](ErrorCode code, const char* message) {
        Later(0, [this, format, adUnitId, info, code, message] {
            Events(format).displayFailed.Raise(adUnitId, {code, message}, info);
        });
    };
    if (!IsReady(format, adUnitId)) return fail(ErrorCode::NotReady, "No ad is loaded");
    Unit& unit = _units[adUnitId];
    if (!LocalSettings().mediation.Shows(SettingName(format))) {
        unit.state = State::Empty;
        return fail(ErrorCode::DisplayFailed, "The ad could not be shown");
    }
    const bool shown = World::Current().Use<AdScreen>().Show({
        .network = "mediation service",
        .format = CardName(format),
        .rewarded = format == Format::Rewarded,
        .onReward =
            [this, adUnitId, info] {
                Later(0, [this, adUnitId, info] {
                    Events(Format::Rewarded).rewardReceived.Raise(adUnitId, {"coins", 1}, info);
                });
            },
        .onClick =
            [this, format, adUnitId, info] {
                Later(0, [this, format, adUnitId, info] {
                    Events(format).clicked.Raise(adUnitId, info);
                });
            },
        .onClose =
            [this, format, adUnitId, info] {
                _units[adUnitId].state = State::Empty;
                Later(0, [this, format, adUnitId, info] {
                    Events(format).hidden.Raise(adUnitId, info);
                });
            },
    });
    if (!shown) return fail(ErrorCode::DisplayFailed, "Another ad is on screen");
    unit.state = State::Showing;
    Later(0, [this, format, adUnitId, info] {
        Events(format).displayed.Raise(adUnitId, info);
        Events(format).revenuePaid.Raise(adUnitId, info);
    });
}

void LocalMediation::CreateBanner(const std::string& adUnitId, Position position) {
    Unit& unit = _units[adUnitId];
    unit.format = Format::Banner;
    unit.position = position;
    if (unit.state == State::Empty) StartLoad(adUnitId, Format::Banner);
}

void LocalMediation::CreateMRec(const std::string& adUnitId, Position position) {
    Unit& unit = _units[adUnitId];
    unit.format = Format::MRec;
    unit.position = position;
    unit.point.reset();
    if (unit.state == State::Empty) StartLoad(adUnitId, Format::MRec);
}

void LocalMediation::CreateMRec(const std::string& adUnitId, float x, float y) {
    CreateMRec(adUnitId, Position::Centered);
    _units[adUnitId].point = Vec2(x, y);
}

std::optional<Vec2> LocalMediation::PointOf(const std::string& adUnitId) const {
    const auto unit = _units.find(adUnitId);
    return unit == _units.end() ? std::nullopt : unit->second.point;
}

LocalMediation::Position LocalMediation::PositionOf(const std::string& adUnitId) const {
    const auto unit = _units.find(adUnitId);
    return unit == _units.end() ? Position::BottomCenter : unit->second.position;
}

void LocalMediation::SetShown(const std::string& adUnitId, bool shown) {
    const auto unit = _units.find(adUnitId);
    if (unit == _units.end()) return;
    unit->second.shown = shown;
    Refresh(unit->second.format);
}

void LocalMediation::Refresh(Format format) {
    const AdScreen::Slot slot =
        format == Format::Banner ? AdScreen::Slot::Banner : AdScreen::Slot::MRec;
    const auto visible = std::ranges::find_if(_units, [&](const auto& entry) {
        const Unit& unit = entry.second;
        return unit.format == format && unit.shown && unit.state == State::Ready;
    });
    AdScreen& screen = World::Current().Use<AdScreen>();
    const bool nowVisible = visible != _units.end();
    if (nowVisible == screen.Visible(slot)) return;
    screen.SetVisible(slot, nowVisible);
    if (!nowVisible) return;
    const std::string adUnitId = visible->first;
    Later(0, [this, format, adUnitId] {
        Events(format).revenuePaid.Raise(adUnitId, Info(adUnitId, format));
    });
}

void LocalMediation::OnFrameStart(float) {
    const double now = World::Current().RealClock().Seconds();
    for (;;) {
        const auto next = std::ranges::min_element(
            _pending, [](const Pending& a, const Pending& b) { return a.due < b.due; });
        if (next == _pending.end() || next->due > now) return;
        const Action raise = std::move(next->raise);
        _pending.erase(next);
        raise();
    }
}

}  // namespace veil
