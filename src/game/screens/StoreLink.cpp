/*
 * Joins fixed schemes, the hosts and the caller's ids into link text; nothing is opened here.
 */
#include "game/screens/StoreLink.h"

namespace veil::StoreLink {

// The hosts are settings of the build.
std::string WebPage(const std::string& id) {
    return std::string("https://") + VEILSKIN_STORE_WEB_HOST + "/store/apps/details?id=" + id;
}

std::string ForPlatform(const std::string& platform, const std::string& id,
                        const std::string& iosAppId) {
    if (platform == "Android") return "market://details?id=" + id;
    // Without a numeric id iOS falls through to the web page, like every platform name not matched
    // here.
    if (platform == "iOS" && !iosAppId.empty()) {
        return std::string("itms-apps://") + VEILSKIN_IOS_STORE_HOST + "/app/id" + iosAppId;
    }
    return WebPage(id);
}

}  // namespace veil::StoreLink
