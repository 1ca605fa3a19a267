#pragma once

#include "features/question_bank/api/presentation/question_page_services.h"

namespace zendor::offline_exam {

// What the pages of a taken exam use; an empty member is looked up in the process locator.
struct OfflineExamPageServices : question_bank::QuestionPageServices {
    OfflineExamPageServices completed() const;
};

} // namespace zendor::offline_exam
