#pragma once

#include <memory>

namespace zendor {
class AppPreferences;
class AppUtil;
class ImageCacheService;
class ServiceLocator;
class WidgetClock;
} // namespace zendor

namespace zendor::question_bank {

// What a question page uses.
struct QuestionPageServices {
    std::shared_ptr<AppUtil> appUtil;
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<ImageCacheService> imageCache;
    WidgetClock* clock = nullptr;

    // The clock the system's when none was given.
    QuestionPageServices completed() const;
    // The locator's entries and the system clock.
    static QuestionPageServices from(ServiceLocator& locator);
};

} // namespace zendor::question_bank
