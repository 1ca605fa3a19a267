/*
 * Builds the service bundle of the exam pages on top of the question pages' bundle.
 */
#include "features/offline_exam/api/presentation/offline_exam_page_services.h"

namespace zendor::offline_exam {

OfflineExamPageServices OfflineExamPageServices::completed() const
{
    OfflineExamPageServices services = *this;
    // Assigns only the base part, so fields added to this struct keep their copied values.
    static_cast<question_bank::QuestionPageServices&>(services) = question_bank::QuestionPageServices::completed();
    return services;
}

OfflineExamPageServices OfflineExamPageServices::from(ServiceLocator& locator)
{
    return {question_bank::QuestionPageServices::from(locator)};
}

} // namespace zendor::offline_exam
