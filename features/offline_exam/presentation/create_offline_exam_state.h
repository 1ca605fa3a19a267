/*
 * Holds what the exam builder page shows, as one record whose status tells listeners which part
 * the latest change concerned.
 */
#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor::offline_exam {

enum class CreateOfflineExamStateStatus { initial, examDuration, courseWeight, courseSelected, packageSelected };
ZENDOR_ENUM(CreateOfflineExamStateStatus, initial, examDuration, courseWeight, courseSelected, packageSelected)

namespace exam_duration {
// These texts are both the radio button labels and the stored values: the page sends a button's
// text to the controller and later compares the state with the same constant, so a changed wording
// stays consistent only through these constants.
inline const QString timed = QStringLiteral("زمان دار");
inline const QString untimed = QStringLiteral("بدون محدودیت زمانی");
} // namespace exam_duration

struct CreateOfflineExamState {
    CreateOfflineExamStateStatus status = CreateOfflineExamStateStatus::initial;
    std::optional<QString> examDuration = exam_duration::timed;
    std::optional<bool> courseWeight = false;
    std::optional<model::ImmutableList<qint64>> selectedCoursesIds{}; // taken whole, in tick order
    std::optional<model::ImmutableList<qint64>> selectedPackagesIds{}; // taken on their own, in tick order
    ZENDOR_RECORD(CreateOfflineExamState, status, examDuration, courseWeight, selectedCoursesIds, selectedPackagesIds)
};

} // namespace zendor::offline_exam
