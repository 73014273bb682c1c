/*
 * Checks two answers of the desktop device status: whether the machine counts as online, and that
 * the safe area covers the whole window. The online question is put to made-up lists in the linked
 * form that `getifaddrs` returns, so the result does not depend on the network of the machine
 * running the tests. The window test needs a real window and is skipped where none can be opened.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "platform/DesktopDeviceStatus.h"
#include "platform/Window.h"
#include "engine/core/Log.h"

namespace veil::platform {
namespace {

/// One interface of a made-up list, with its address as text ("" for none).
struct Interface {
    const char* address;
    unsigned flags;
};

/// Whether the list of these interfaces, in this order, counts as online.
bool Online(const std::vector<Interface>& list) {
    // Both vectors get their full size here and do not grow later, because the entries point to
    // one another and into `addresses`.
    std::vector<ifaddrs> entries(list.size());
    std::vector<sockaddr_storage> addresses(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        ifaddrs& entry = entries[i];
        entry = {};
        entry.ifa_flags = list[i].flags;
        entry.ifa_next = i + 1 < list.size() ? &entries[i + 1] : nullptr;
        const std::string text = list[i].address;
        // The address pointer stays null, which is how an interface without an address appears in
        // a real list.
        if (text.empty()) continue;
        // Large and aligned enough for either address family, which makes the casts below
        // possible.
        sockaddr_storage& storage = addresses[i];
        storage = {};
        // A colon appears in every IPv6 text and in no dotted IPv4 one.
        if (text.find(':') == std::string::npos) {
            auto& ip = reinterpret_cast<sockaddr_in&>(storage);
            ip.sin_family = AF_INET;
            EXPECT_EQ(inet_pton(AF_INET, text.c_str(), &ip.sin_addr), 1) << text;
        } else {
            auto& ip = reinterpret_cast<sockaddr_in6&>(storage);
            ip.sin6_family = AF_INET6;
            EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), &ip.sin6_addr), 1) << text;
        }
        entry.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
    }
    // `data()` of an empty vector need not be null, so the empty list is passed as null
    // explicitly.
    return AnyRoutableInterface(entries.empty() ? nullptr : entries.data());
}

// Both flags are needed to count as connected; two cases below leave out one of them each.
constexpr unsigned Up = IFF_UP | IFF_RUNNING;

TEST(DesktopDeviceStatus, OnlineOnlyWithAnInterfaceThatCanLeaveThisMachine) {
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        bool online;
    };
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"the loopback alone",
         {{"127.0.0.1", Up | IFF_LOOPBACK}, {"::1", Up | IFF_LOOPBACK}},
         false},
        {"a cable with an address", {{"127.0.0.1", Up | IFF_LOOPBACK}, {"192.168.1.20", Up}}, true},
        {"a global IPv6 address", {{"2001:db8::5", Up}}, true},
        {"only link-local addresses", {{"fe80::1", Up}, {"169.254.3.4", Up}}, false},
        {"an address but no carrier", {{"192.168.1.20", IFF_UP}}, false},
        {"switched off", {{"10.0.0.2", IFF_RUNNING}}, false},
        {"up with no address yet", {{"", Up}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Online(c.interfaces), c.online) << c.what;
}

TEST(DesktopDeviceStatus, TheSafeAreaIsTheWholeWindow) {
    // Optional, because the window is built inside the `try` but used after it.
    std::optional<Window> window;
    try {
        window.emplace(Window::Options{.size = {320, 200}, .hidden = true});
    } catch (const FatalError& error) {
        GTEST_SKIP() << error.what();
    }
    const DesktopDeviceStatus status(*window);
    // Compared with the drawable size in pixels, which can differ from the 320 by 200 asked for on
    // a dense display.
    EXPECT_EQ(status.SafeArea(), (Rect{{0, 0}, Vec2(window->DrawableSize())}));
}

}  // namespace
}  // namespace veil::platform
