#pragma once

#include <memory>

namespace zendor {
class AppPreferences;
class AppUtil;
class ImageCacheService;
class WidgetClock;
} // namespace zendor

namespace zendor::question_bank {

// What a question page uses; an empty member is looked up in the process locator (tests give
// their own).
struct QuestionPageServices {
    std::shared_ptr<AppUtil> appUtil;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<ImageCacheService> imageCache;
    WidgetClock* clock = nullptr;

    QuestionPageServices completed() const;
};

} // namespace zendor::question_bank
