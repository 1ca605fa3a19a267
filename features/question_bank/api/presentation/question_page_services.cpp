#include "features/question_bank/api/presentation/question_page_services.h"

#include "core/base/service_locator.h"
#include "core/base/widget_clock.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"

namespace zendor::question_bank {

QuestionPageServices QuestionPageServices::completed() const
{
    QuestionPageServices services = *this;
    ServiceLocator::instance().fillUnset(services.appUtil, services.preferences, services.imageCache);
    if (!services.clock)
        services.clock = &WidgetClock::system();
    return services;
}

} // namespace zendor::question_bank
