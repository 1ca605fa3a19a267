/*
 * Collects a question page's shared services from the locator and fills in a missing clock, so a
 * completed set has a clock to use.
 */
#include "features/question_bank/api/presentation/question_page_services.h"

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"

namespace zendor::question_bank {

QuestionPageServices QuestionPageServices::completed() const
{
    // Changes a copy: the original keeps its null clock, and a clock given by the caller is kept.
    QuestionPageServices services = *this;
    if (!services.clock)
        services.clock = &WidgetClock::system();
    return services;
}

QuestionPageServices QuestionPageServices::from(ServiceLocator& locator)
{
    // The clock is left null here for completed() to fill in.
    return QuestionPageServices{.appUtil = locator.get<AppUtil>(),
                                .preferences = locator.get<AppPreferences>(),
                                .imageCache = locator.get<ImageCacheService>()}
        .completed();
}

} // namespace zendor::question_bank
