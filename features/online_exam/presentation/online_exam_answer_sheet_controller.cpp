/*
 * Loads the package a question belongs to and publishes each stage as a state. The failure is kept
 * beside the state, in packageFailure_.
 */
#include "features/online_exam/presentation/online_exam_answer_sheet_controller.h"

#include "core/app/controller_request.h"

namespace zendor {

using Status = OnlineExamAnswerSheetStateStatus;

OnlineExamAnswerSheetController::OnlineExamAnswerSheetController(GetOnlineExamPackageDetailUseCase& getPackageDetail)
    : Controller(OnlineExamAnswerSheetState{}), getPackageDetail_(getPackageDetail)
{
}

OnlineExamAnswerSheetState OnlineExamAnswerSheetController::withStatus(Status status) const
{
    // Starts from a copy of the current state, so a package loaded earlier survives a new load and
    // a failure.
    OnlineExamAnswerSheetState next = state();
    next.status = status;
    return next;
}

QCoro::Task<void> OnlineExamAnswerSheetController::getExamPackageDetails(qint64 categoryId, qint64 examId,
                                                                         qint64 packageId)
{
    // The order here is the reverse of the method's own parameters; all three are qint64, so the
    // compiler would not notice a swap.
    const OnlineExamPackageDetailParams params{packageId, examId, categoryId};
    return controllerRequest(
        *this, state().status == Status::loadingPackageDetails, withStatus(Status::loadingPackageDetails),
        [this, params] { return getPackageDetail_.call(params); },
        [this](const DataSuccess<PackagePtr>& package) {
            // Updated before the state is returned, so a listener to the new state reads a
            // packageFailure() that matches it.
            packageFailure_.reset();
            OnlineExamAnswerSheetState next = withStatus(Status::loadedPackageDetails);
            next.packageDetail = package.data();
            return next;
        },
        [this](const DataFailed& failure) {
            packageFailure_ = failure;
            return withStatus(Status::failedPackageDetails);
        });
}

} // namespace zendor
