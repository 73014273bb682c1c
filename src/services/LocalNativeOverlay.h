#pragma once

#include "services/PluginBridge.h"

namespace veil {

/// The plug-in that shows native ads over the game, played on this machine. It loads after a
/// short delay, reloads by itself after each show, and sends its messages to the objects
/// "NativeCallback" and "NativeReceiverRevenue".
class LocalNativeOverlay : public PluginBridge {
public:
    static constexpr const char* ClassName = "com.qel.vopa.lurnavesk.NativeOverlay";
    static constexpr const char* CallbackObject = "NativeCallback";
    static constexpr const char* RevenueObject = "NativeReceiverRevenue";
    static constexpr Handle Activity = 1;

    Handle CurrentActivity() override { return Activity; }
    bool HasClass(const std::string& className) override { return className == ClassName; }
    void CallStatic(const std::string& className, const std::string& method, Handle activity,
                    const std::string& text) override;
    bool CallStaticBool(const std::string& className, const std::string& method) override;

    int Preloads() const { return _preloads; }
    void OnFrameStart(float realDt) override;

private:
    void Preload();
    void Show(const std::string& style);

    bool _loading = false;
    bool _ready = false;
    double _readyAt = 0;
    int _preloads = 0;
    struct Message {
        std::string object, method, argument;
    };
    void Send(Message message) { _messages.push_back(std::move(message)); }

    std::vector<Message> _messages;  ///< Sent at the start of the next frame.
};

}  // namespace veil
