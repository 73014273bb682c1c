#pragma once

#include <string>

#include "game/common/SingletonMonoBehavior.h"
#include "services/PluginBridge.h"

namespace veil {

/// The game's side of the plug-in that shows native ads over the game: connects to it a frame
/// after start, preloads one ad, and asks for full-screen shows in two styles.
class NativeTest : public SingletonMonoBehavior<NativeTest> {
public:
    static constexpr const char* OverlayClass = "com.qel.vopa.lurnavesk.NativeOverlay";

    /// The application's activity and the plug-in class; shared by every copy.
    static inline PluginBridge::Handle currentActivity = 0;
    static inline bool nativeOverlay = false;
    /// Connected and preloaded.
    bool initialized = false;

    void PreloadNative(const std::string& adUnit);
    void ShowSmallNative(const std::string& adUnit);
    void ShowFullNative(const std::string& adUnit);
    void ShowFullNativeNew(const std::string& adUnit);
    bool IsNativeReady();

protected:
    void OnStart() override { Start(Connect()); }

private:
    Routine Connect();
    /// Calls the plug-in when connected.
    void Call(const char* method, const std::string& adUnit);
    bool MayShowFull() const;
};

/// Takes the plug-in's shown and closed messages.
class NativeCallback : public PluginReceiver {
public:
    void OnNativeShow(const std::string& empty);
    void OnNativeClosed(const std::string& empty);
    void OnPluginMessage(const std::string& method, const std::string& argument) override;
};

/// Takes the plug-in's revenue messages: "revenue|currency".
class NativeReceiverRevenue : public PluginReceiver {
public:
    void OnNativeRevenue(const std::string& data);
    void OnPluginMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace veil
