/*
 * Plays the native-ad plug-in: calls come in by class and method name, and answers go out as
 * messages to named scene objects. Preload sets a time, OnFrameStart turns the elapsed time into a
 * ready or unfilled ad, and Show spends the ready ad and starts the next load. Messages wait in a
 * queue until a frame starts, so receivers run outside the call that caused them.
 */
#include "services/LocalNativeOverlay.h"

#include "services/AdScreen.h"
#include "services/LocalSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/Find.h"

namespace veil {

PluginBridge& PluginBridge::ProvideLocal(World& world) {
    return world.Provide<PluginBridge, LocalNativeOverlay>();
}

void SendPluginMessage(const std::string& objectName, const std::string& method,
                       const std::string& argument) {
    Object* target = FindActive(objectName);
    if (!target) {
        Log::Warning("No object {} takes the message {}", objectName, method);
        return;
    }
    std::vector<PluginReceiver*> receivers;
    target->Collect(receivers);
    // A receiver may destroy another.
    const std::vector<Ref<PluginReceiver>> alive(receivers.begin(), receivers.end());
    for (const Ref<PluginReceiver>& receiver : alive) {
        if (receiver) receiver->OnPluginMessage(method, argument);
    }
}

void LocalNativeOverlay::CallStatic(const std::string& className, const std::string& method,
                                    Handle activity, const std::string&) {
    if (className != ClassName || activity == 0) return;
    if (method == "Preload") return Preload();
    if (method == "ShowSmall" || method == "ShowFull" || method == "ShowFullNew") Show(method);
}

bool LocalNativeOverlay::CallStaticBool(const std::string& className, const std::string& method) {
    return className == ClassName && method == "IsReady" && _ready;
}

void LocalNativeOverlay::Preload() {
    // Counts requests, including those ignored because an ad is ready or loading. After a failed
    // fill both flags are false, so the next load needs another call.
    ++_preloads;
    if (_ready || _loading) return;
    _loading = true;
    _readyAt = World::Current().RealClock().Seconds() + LocalSettings().native.loadDelay;
}

void LocalNativeOverlay::Show(const std::string& style) {
    if (!_ready) return;
    const LocalAdBehaviour& behaviour = LocalSettings().native;
    if (!behaviour.Shows("native")) return;
    const bool shown = World::Current().Use<AdScreen>().Show({
        .network = "native ad overlay",
        .format = style == "ShowSmall"     ? "Native, small"
                  : style == "ShowFullNew" ? "Native, new"
                                           : "Native",
        .onClose =
            [this] {
                Send({CallbackObject, "OnNativeClosed", ""});
            },
    });
    if (!shown) return;
    // The ad is spent only once the screen has taken the card; a refused show leaves it ready for
    // another try.
    _ready = false;
    Send({CallbackObject, "OnNativeShow", ""});
    Send({RevenueObject, "OnNativeRevenue", fmt::format("{}|USD", behaviour.revenue)});
    // The plug-in keeps one ad in hand.
    Preload();
}

void LocalNativeOverlay::OnFrameStart(float) {
    if (_loading && World::Current().RealClock().Seconds() >= _readyAt) {
        _loading = false;
        _ready = LocalSettings().native.Fills("native");
    }
    // Emptying the queue first lets a receiver call Show during delivery: its messages go into the
    // fresh queue and leave one frame later, and the loop's own list stays untouched.
    for (const Message& message : std::exchange(_messages, {})) {
        SendPluginMessage(message.object, message.method, message.argument);
    }
}

}  // namespace veil
