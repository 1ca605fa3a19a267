/*
 * Loads the result of one exam and publishes it as state for the page. A request goes through
 * controllerRequest, which is handed the busy flag, the loading state, the use case call and a
 * handler for each outcome. On success the entity is trimmed before it enters the state, so
 * readers of the state get the same lesson data.
 */
#include "features/online_exam/presentation/online_exam_result_controller.h"

#include "core/app/controller_request.h"
#include "features/online_exam/online_exam_log.h"

namespace zendor::online_exam {

namespace {

// A one-lesson exam has no weights to tell apart.
OnlineExamResultEntity withoutLoneCoefficient(OnlineExamResultEntity result)
{
    // The one lesson is copied, changed and put in a new list. With two or more lessons the
    // coefficients stay as received.
    if (result.examLessons && result.examLessons->size() == 1) {
        ExamLessonsEntity lesson = result.examLessons->at(0);
        lesson.lessonCoefficient.reset();
        result.examLessons = model::ImmutableList<ExamLessonsEntity>({lesson});
    }
    return result;
}

} // namespace

OnlineExamResultController::OnlineExamResultController(GetOnlineExamResultUseCase& getResult)
    : Controller(OnlineExamResultState{}), getResult_(getResult)
{
}

// Only the status changes, so a result already held survives loading and failure.
OnlineExamResultState OnlineExamResultController::withStatus(OnlineExamResultStateStatus status) const
{
    return state().withChanges(model::change(&OnlineExamResultState::status, status));
}

GuardedTask<void> OnlineExamResultController::getResult(qint64 examId)
{
    const OnlineExamResultParams params{examId};
    return controllerRequest(
        *this, state().status == OnlineExamResultStateStatus::loading, withStatus(OnlineExamResultStateStatus::loading),
        [this, params] { return getResult_.call(params); },
        [](const DataSuccess<BaseResponse<OnlineExamResultEntity>>& answer) {
            if (!answer.data().data) {
                qCWarning(lcOnlineExam) << "The exam result answer holds no result";
                throw AppException();
            }
            // Built afresh, not from the current state, so the new result replaces the earlier one
            // whole.
            return OnlineExamResultState{OnlineExamResultStateStatus::loaded,
                                         withoutLoneCoefficient(*answer.data().data)};
        },
        [this](const DataFailed&) { return withStatus(OnlineExamResultStateStatus::failed); });
}

} // namespace zendor::online_exam

#include "moc_online_exam_result_controller.cpp"
