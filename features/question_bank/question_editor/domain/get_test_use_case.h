#pragma once

#include "features/question_bank/question_editor/domain/get_test_params.h"
#include "features/question_bank/question_editor/domain/question_repository.h"

namespace zendor::question_bank {

// The question the editor shows: by package its last question, then by number when one is given.
class GetTestUseCase {
public:
    explicit GetTestUseCase(QuestionRepository& repository) : repository_(repository) {}

    QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> call(GetTestParams params);

private:
    QuestionRepository& repository_;
};

} // namespace zendor::question_bank
