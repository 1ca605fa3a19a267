/*
 * Registers the factory of the unfinished exam checker, which uses AppPreferences, then passes the
 * same locator on for the results' registrations.
 */
#include "features/online_exam/online_exam_module.h"

#include "core/app/service_registrations.h"
#include "features/online_exam/data/unfinished_online_exam_checker.h"
#include "features/online_exam/online_exam_results_module.h"

namespace zendor::online_exam {

void registerServices(ServiceLocator& locator)
{
    registerFactory<UnfinishedOnlineExamChecker>(locator, Using<AppPreferences>{});
    registerOnlineExamResults(locator);
}

} // namespace zendor::online_exam
