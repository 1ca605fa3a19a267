#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"

namespace zendor::offline_exam {

// "HH:MM:SS" of a non-negative number of seconds; the hours may run past two digits.
QString formatOfflineExamTime(qint64 seconds);

// The running sums of the lesson scores, weighted by their coefficients.
struct WeightedScoreSum {
    double weightedScores = 0.0;
    double weights = 0.0;
};

// Fills the lesson's counts and score from the answers and adds it to `sum`. A lesson
// without questions scores 0.0 and adds nothing. A negative point below 1 (or none) marks
// like 1.
void scoreCourse(OfflineExamLessonModel& lesson, std::optional<qint64> negativePoint, const OfflineExamAnswers& answers,
                 WeightedScoreSum& sum);

// Scores the exam in place, once its clock has stopped. `secondCounter` is the clock's
// value: the seconds left of a timed exam, the seconds spent on an untimed one. An exam
// without lessons, or whose lessons have no questions, scores 0.0; a single lesson loses its
// weight.
OfflineExamResultModel& scoreOfflineExam(OfflineExamResultModel& result, qint64 secondCounter,
                                         const OfflineExamAnswers& answers);

} // namespace zendor::offline_exam
