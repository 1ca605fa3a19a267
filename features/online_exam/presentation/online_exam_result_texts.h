#pragma once

#include "features/online_exam/api/domain/online_exam_result_entities.h"
#include "features/question_bank/api/domain/question_entity.h"

#include <QString>

#include <optional>
#include <vector>

namespace zendor::online_exam_result_texts {

inline const QString resultListTitle = QStringLiteral("نتایج آزمون های آنلاین من");
inline const QString resultTitle = QStringLiteral("جزئیات آزمون");
inline const QString answerSheetTitle = QStringLiteral("نتیجه آزمون");
inline const QString loadFailed = QStringLiteral("متاسفانه خطایی در دریافت اطلاعات پیش آمده است");
inline const QString calculating = QStringLiteral("در حال محاسبه");
inline const QString showAnswerSheet = QStringLiteral("نمایش پاسخنامه");
inline const QString lessonList = QStringLiteral("لیست دروس");
inline const QString share = QStringLiteral("اشتراک گذاری");
inline const QString minutes = QStringLiteral(" دقیقه");
inline const QString makerQuestion = QStringLiteral(" - سوال اضافه شده توسط سازنده");

} // namespace zendor::online_exam_result_texts

namespace zendor::online_exam {

using LessonHeaders = std::vector<std::optional<QString>>;

// "17.00"; empty for none.
QString twoDecimals(std::optional<double> value);
// The value, or "در حال محاسبه" while the server has not computed it.
QString standingText(std::optional<qint64> value);
QString standingText(std::optional<double> value);

// One entry per question, in exam order: a lesson's name on its first question, none on the
// others and on a lesson named as the one before it. A lesson without a count has one question.
LessonHeaders onlineExamLessonHeaders(const std::optional<OnlineExamResultEntity>& result);

// The summary the share button hands over; none without a result or without its lessons.
// `phone` is the stored profile's number.
std::optional<QString> onlineExamShareText(const std::optional<OnlineExamResultEntity>& result,
                                           const std::optional<QString>& phone);

// The question-info dialog's title for an answer sheet question: its catalogue category's
// path, " - " and the package's title; for a question the exam's maker added, its grade and
// field with " - سوال اضافه شده توسط سازنده" (the maker's text alone when it has neither).
QString answerDetailTitle(const question_bank::TestItemEntity& question);

} // namespace zendor::online_exam
