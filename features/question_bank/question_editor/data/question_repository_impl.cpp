/*
 * Answers the editor's question requests from the local data source. Each method hands localCall
 * an operation name for the log, a lambda that starts the database call and a converter for its
 * answer. localCall awaits the call, converts the answer and wraps it in DataSuccess, or logs the
 * exception and throws DataFailed. Questions are turned into rows on the way in and back into
 * entities on the way out.
 */
#include "features/question_bank/question_editor/data/question_repository_impl.h"

#include "features/question_bank/api/data/question_conversions.h"
#include "features/question_bank/question_editor/question_editor_log.h"

#include <stdexcept>

namespace zendor::question_bank {
namespace {

// The data source's call, its answer converted; every failure logged and thrown as DataFailed.
template <class Call, class Convert>
auto localCall(QString operation, Call call, Convert convert)
    -> QCoro::Task<DataSuccess<std::invoke_result_t<Convert&, typename std::invoke_result_t<Call&>::value_type>>>
{
    using Result = std::invoke_result_t<Convert&, typename std::invoke_result_t<Call&>::value_type>;
    try {
        auto request = call();
        auto answer = co_await std::move(request);
        // Conversion runs inside the try block, so an exception from the converter is logged and
        // rethrown like one from the database.
        co_return DataSuccess<Result>(convert(std::move(answer)));
    } catch (const std::exception& error) {
        qCWarning(lcQuestionEditor).noquote() << operation << "failed:" << error.what();
        // Takes no argument: its input is the exception being handled, so the call has to stay
        // inside this handler.
        throw DataFailed::fromCurrentException();
    }
}

std::optional<TestItemEntity> toNumberedEntity(const std::optional<NumberedQuestion>& numbered)
{
    if (!numbered)
        return std::nullopt;
    // The place and the package's count arrive beside the row, so they are set after the
    // conversion.
    TestItemEntity entity = toQuestionEntity(numbered->row);
    entity.questionNumber = numbered->numberInPackage;
    entity.questionCount = numbered->packageQuestionCount;
    return entity;
}

} // namespace

QCoro::Task<DataSuccess<std::optional<qint64>>> QuestionRepositoryImpl::getLastQuestionIdOfPackage(qint64 packageId)
{
    return localCall(
        "getLastQuestionIdOfPackage",
        [this, packageId] { return localDataSource_.getLastQuestionIdOfPackage(packageId); },
        [](std::optional<qint64> id) { return id; });
}

QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> QuestionRepositoryImpl::getQuestion(qint64 id)
{
    return localCall(
        "getQuestion", [this, id] { return localDataSource_.getNumberedQuestion(id); }, &toNumberedEntity);
}

QCoro::Task<DataSuccess<std::optional<TestItemEntity>>> QuestionRepositoryImpl::getQuestionByNumber(qint64 id,
                                                                                                    qint64 number)
{
    return localCall(
        "getQuestionByNumber", [this, id, number] { return localDataSource_.getQuestionByNumber(id, number); },
        &toNumberedEntity);
}

QCoro::Task<DataSuccess<TestItemEntity>> QuestionRepositoryImpl::replaceQuestion(TestItemEntity question)
{
    // The lambdas hold their own copies of the row, because this method returns the task and its
    // locals end while the task may still be waiting.
    const TestItemData row = toQuestionRow(question);
    return localCall(
        "replaceQuestion", [this, row] { return localDataSource_.replaceQuestion(row); },
        [row](bool existed) {
            if (!existed)
                throw std::invalid_argument("The edited question is no longer stored");
            // Converted from the row that was sent, not read again from the database; the
            // controller puts the question's number and count back itself.
            return toQuestionEntity(row);
        });
}

QCoro::Task<DataSuccess<qint64>> QuestionRepositoryImpl::addQuestion(TestItemEntity question)
{
    const TestItemData row = toQuestionRow(question);
    return localCall(
        "addQuestion", [this, row] { return localDataSource_.addQuestion(row); }, [](qint64 id) { return id; });
}

} // namespace zendor::question_bank
