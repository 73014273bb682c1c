/*
 * Answers each question by asking the system afresh, so no answer is kept between calls.
 * Reachability is judged from the flags and addresses of the interfaces; no packet is sent, so a
 * positive answer means a usable address and not a working connection. The screen's answers come
 * through the window.
 */
#include "platform/DesktopDeviceStatus.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/Window.h"

namespace veil::platform {

namespace {

bool Routable(const sockaddr* address) {
    // getifaddrs can list an interface that has no address.
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        const auto* ip = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t host = ntohl(ip->sin_addr.s_addr);
        constexpr std::uint32_t LinkLocal = 0xA9FE0000;  // 169.254.0.0/16
        return (host & 0xFFFF0000) != LinkLocal && (host >> 24) != 127;
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip);
    }
    return false;
}

}  // namespace

bool AnyRoutableInterface(const ifaddrs* interfaces) {
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (Routable(entry->ifa_addr)) return true;
    }
    return false;
}

DeviceStatus::Reachability DesktopDeviceStatus::InternetReachability() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return Reachability::NotReachable;
    const bool reachable = AnyRoutableInterface(interfaces);
    freeifaddrs(interfaces);
    // A desktop has no carrier network of its own.
    return reachable ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

float DesktopDeviceStatus::ScreenDpi() const {
    const int display = SDL_GetWindowDisplayIndex(_window.Handle());
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0;
    // Zero stands for an unknown density.
    return dpi > 0 ? dpi : 0;
}

Rect DesktopDeviceStatus::SafeArea() const { return {{0, 0}, Vec2(_window.DrawableSize())}; }

}  // namespace veil::platform
