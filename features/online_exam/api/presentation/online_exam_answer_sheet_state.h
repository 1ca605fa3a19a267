#pragma once

#include "core/base/model/enum.h"
#include "features/question_bank/api/domain/package_entity.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <optional>

namespace zendor::online_exam {

// Three groups share the one status: the sheet's pages, a question's detail, and the package a
// question came from.
enum class OnlineExamAnswerSheetStateStatus {
    initial,
    loading,
    loaded,
    failed,
    loadingAnswerDetails,
    loadedAnswerDetails,
    failedAnswerDetails,
    loadingPackageDetails,
    loadedPackageDetails,
    failedPackageDetails,
};
ZENDOR_ENUM(OnlineExamAnswerSheetStateStatus, initial, loading, loaded, failed, loadingAnswerDetails,
            loadedAnswerDetails, failedAnswerDetails, loadingPackageDetails, loadedPackageDetails, failedPackageDetails)

struct OnlineExamAnswerSheetState {
    OnlineExamAnswerSheetStateStatus status = OnlineExamAnswerSheetStateStatus::initial;
    std::optional<question_bank::TestItemEntity> answerDetail;
    // Compared by identity: a new answer is a new package.
    question_bank::PackagePtr packageDetail;
    // The row whose question is asked for.
    std::optional<int> selectedIndex;

    friend bool operator==(const OnlineExamAnswerSheetState&, const OnlineExamAnswerSheetState&) = default;
};

} // namespace zendor::online_exam
