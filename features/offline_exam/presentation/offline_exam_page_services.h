#pragma once

#include <memory>

namespace zendor {

class AppPreferences;
class AppUtil;
class ConnectivityService;
class ImageCacheService;
class WidgetClock;

// What the pages of a taken exam use; an empty member is looked up in the process locator.
struct OfflineExamPageServices {
    std::shared_ptr<AppUtil> appUtil;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<ImageCacheService> imageCache;
    WidgetClock* clock = nullptr;
    // Reports the connection back to the online exam page; none: the process's, when installed.
    ConnectivityService* connectivity = nullptr;

    OfflineExamPageServices completed() const;
};

} // namespace zendor
