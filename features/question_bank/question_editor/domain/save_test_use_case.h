#pragma once

#include "core/app/forwarding_use_case.h"
#include "features/question_bank/question_editor/domain/question_repository.h"
#include "features/question_bank/question_editor/domain/save_test_params.h"

namespace zendor::question_bank {

// Runs the repository's replaceQuestion with the testItem taken out of SaveTestParams; the base
// template supplies the forwarding and the constructors.
struct SaveTestUseCase final : ForwardingUseCase<&QuestionRepository::replaceQuestion, &SaveTestParams::testItem> {
    using ForwardingUseCase::ForwardingUseCase;
};

} // namespace zendor::question_bank
