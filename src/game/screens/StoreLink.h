#pragma once

#include <string>

namespace veil::StoreLink {

/// The store's web page of an application identifier.
std::string WebPage(const std::string& id);
/// The page to open on the platform: the store's own app on Android, the iOS store's page when
/// its numeric id is known, and the web page everywhere else.
std::string ForPlatform(const std::string& platform, const std::string& id,
                        const std::string& iosAppId);

}  // namespace veil::StoreLink
