#pragma once

#include "features/question_bank/api/presentation/question_page_services.h"

namespace zendor::offline_exam {

// What the pages of a taken exam use.
struct OfflineExamPageServices : question_bank::QuestionPageServices {
    OfflineExamPageServices completed() const;
    static OfflineExamPageServices from(ServiceLocator& locator);
};

} // namespace zendor::offline_exam
