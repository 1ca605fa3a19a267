/*
 * Decides by text alone whether a link may be opened: its scheme must be on a short list and
 * something must follow it.
 */
#include "plugins/url_launcher/url_policy.h"

#include <algorithm>
#include <cctype>

namespace zendor {

bool isLaunchableUrl(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) || c == ' '; }))
        return false;
    // Schemes ignore case, so "HTTPS:" must match too.
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https")
        return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/';
    if (scheme == "mailto" || scheme == "tel")
        return !rest.empty();
    return false;
}

} // namespace zendor
