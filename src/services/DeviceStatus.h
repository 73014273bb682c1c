#pragma once

#include "engine/core/Bounds.h"
#include "engine/scene/System.h"

namespace veil {

class World;

/// What the device tells of its network and its screen. Main thread.
class DeviceStatus : public System {
public:
    /// How the internet can be reached, as a phone tells it.
    enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

    static DeviceStatus& ProvideLocal(World& world);

    virtual Reachability InternetReachability() const = 0;
    /// Dots per inch of the screen; 0 when it does not say.
    virtual float ScreenDpi() const = 0;
    /// The part of the screen that no notch or system bar covers, in pixels from the bottom left.
    virtual Rect SafeArea() const = 0;
};

}  // namespace veil
