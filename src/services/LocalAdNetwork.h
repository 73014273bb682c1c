#pragma once

#include "services/AdNetwork.h"
#include "services/ServiceThread.h"

namespace veil {

/// The second network played on this machine, on a thread of its own: ads load after a short
/// delay and fill unless services.json says otherwise, and show as a card on the AdScreen.
class LocalAdNetwork : public AdNetwork {
public:
    static constexpr const char* AdapterName = "LocalAdapter";

    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadDone done) override;
    void LoadAppOpen(const std::string& adUnitId, const AdRequest& request, LoadDone done) override;

    ServiceThread& Thread() { return _thread; }
    void OnFrameStart(float realDt) override;

private:
    void Load(const std::string& adUnitId, const char* format, LoadDone done);

    ServiceThread _thread;
};

}  // namespace veil
