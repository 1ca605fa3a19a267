#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"
#include "features/offline_exam/data/offline_exam_results_store.h"

#include <QString>

#include <optional>
#include <vector>

namespace zendor::offline_exam {

// "1403/09/25": the local date in the Jalali calendar; empty for none.
QString formatResultDate(const std::optional<ExamStartTime>& time);
// "09:05:07", local; empty for none.
QString formatResultTime(const std::optional<ExamStartTime>& time);
// The date, " - ", the time.
QString formatResultDateTime(const std::optional<ExamStartTime>& time);

// "% 43.75": a score with exactly two decimals after the percent sign; empty for none.
QString formatPercentScore(std::optional<double> score);

// The result's number among its major's saved results: the first with its start time, 1-based;
// 1 without groups or without its major's group, 0 when the group does not hold it.
int savedResultNumber(const OfflineExamResultModel& result,
                      const std::optional<std::vector<OfflineExamMajorResults>>& groups);

// The text the result is shared as; `number` is savedResultNumber's.
QString offlineExamShareText(const OfflineExamResultModel& result, int number);

// One heading per question of the exam, in its order: the question's lesson's name where it
// differs from the question before's, none elsewhere. A lesson's questions need not stand
// together (packages of one course ticked around another's), so each run gets its heading.
std::vector<std::optional<QString>> answerSheetHeaders(const OfflineExamResultModel& result);

} // namespace zendor::offline_exam
