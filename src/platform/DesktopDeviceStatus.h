// The desktop's network and screen, as the device status that game code reads.
#pragma once

#include "services/DeviceStatus.h"

struct ifaddrs;

namespace veil::platform {

class Window;

/// Reads the system's network interfaces at each question, and the screen from the display that
/// holds the window. A desktop has nothing over the window, so the safe area is all of it.
class DesktopDeviceStatus : public DeviceStatus {
public:
    /// The window outlives this.
    explicit DesktopDeviceStatus(const Window& window) : _window(window) {}

    Reachability InternetReachability() const override;
    float ScreenDpi() const override;
    Rect SafeArea() const override;

private:
    const Window& _window;
};

/// Whether one of the interfaces could carry traffic off this machine: up and running, not the
/// loopback, with an address of its own that is not link-local (every interface that is up has
/// one of those, cable or not).
bool AnyRoutableInterface(const ifaddrs* interfaces);

}  // namespace veil::platform
