/*
 * Finds the question to open in up to two awaited steps: first the id, then the question itself,
 * by place or by id.
 */
#include "features/question_bank/question_editor/domain/get_test_use_case.h"

namespace zendor::question_bank {

QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> GetTestUseCase::call(GetTestParams params)
{
    std::optional<qint64> id = params.id;
    if (params.testPackageId) {
        auto lastOfPackage = repository_.getLastQuestionIdOfPackage(*params.testPackageId);
        const DataSuccess<std::optional<qint64>> last = co_await std::move(lastOfPackage);
        // Replaces a given id even when the package is empty: id 7 with an empty package ends in
        // DataFailed, not in question 7.
        id = last.data();
    }
    if (!id) // neither an id nor a package with questions
        throw DataFailed::of<AppException>();
    if (params.question) {
        auto byNumber = repository_.getQuestionByNumber(*id, *params.question);
        co_return co_await std::move(byNumber);
    }
    auto byId = repository_.getQuestion(*id);
    co_return co_await std::move(byId);
}

} // namespace zendor::question_bank
