#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/System.h"

namespace veil {

class World;

/// The application layer's plug-ins, reached as on a phone: static methods of a class by name,
/// and messages back to scene objects by name.
class PluginBridge : public System {
public:
    /// Names an object of the application layer; 0 names none.
    using Handle = std::uint64_t;

    static PluginBridge& ProvideLocal(World& world);

    /// The application's current activity, read from a static field; 0 while there is none.
    virtual Handle CurrentActivity() = 0;
    virtual bool HasClass(const std::string& className) = 0;
    virtual void CallStatic(const std::string& className, const std::string& method,
                            Handle activity, const std::string& text) = 0;
    virtual bool CallStaticBool(const std::string& className, const std::string& method) = 0;
};

/// A component that takes a plug-in's messages. A message goes to every receiver on the active
/// object of the name that the plug-in addresses; with no such object it is lost.
class PluginReceiver : public Component {
public:
    virtual void OnPluginMessage(const std::string& method, const std::string& argument) = 0;
};

/// Delivers a message as a plug-in does. Main thread.
void SendPluginMessage(const std::string& objectName, const std::string& method,
                       const std::string& argument);

}  // namespace veil
