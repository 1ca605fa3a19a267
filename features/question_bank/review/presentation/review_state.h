#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/domain/review_data.h"

#include <QString>

#include <optional>

namespace zendor::question_bank {

enum class ReviewStateStatus { initial, failure, loadData, majorRadio, courseRadio, packageRadio, methodRadio, step };
ZENDOR_ENUM(ReviewStateStatus, initial, failure, loadData, majorRadio, courseRadio, packageRadio, methodRadio, step)

// A chosen major or course: its id (which may itself be absent, e.g. a course at the root has
// no major id) beside the label shown, so two entries with one label stay apart.
struct ReviewChoice {
    OptionalId id{};
    QString label{};
    ZENDOR_RECORD(ReviewChoice, id, label)
};

struct ReviewState {
    ReviewStateStatus status = ReviewStateStatus::initial;
    std::optional<ReviewData> reviewData{};
    qint64 currentStep = 0; // 0 major, 1 course, 2 package, 3 method
    std::optional<ReviewChoice> majorRadioGroup{};
    std::optional<ReviewChoice> courseRadioGroup{};
    std::optional<qint64> packageRadioGroup{};
    std::optional<QString> methodRadioGroup{}; // the method's label
    ZENDOR_RECORD(ReviewState, status, reviewData, currentStep, majorRadioGroup, courseRadioGroup, packageRadioGroup,
                  methodRadioGroup)
};

// What the review player is opened with.
struct ReviewStart {
    QString title;
    qint64 testPackageId = 0;
    qint64 courseId = 0;
    ReviewMethod reviewMethod = ReviewMethod::sequential;
};

} // namespace zendor::question_bank
