#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/question_bank/question_editor/domain/add_test_params.h"
#include "features/question_bank/question_editor/domain/question_repository.h"

namespace zendor::question_bank {

// Runs the repository's addQuestion with the testItem taken out of AddTestParams; the base
// template supplies the forwarding and the constructors.
struct AddTestUseCase final : ForwardingUseCase<&QuestionRepository::addQuestion, &AddTestParams::testItem> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::question_bank
