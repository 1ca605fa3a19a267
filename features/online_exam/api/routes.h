#pragma once

#include "core/app/navigation/core_routes.h"

#include <QString>

// The online exams' pages.
namespace zendor::routes {

// The user's exams as a page of their own are core's routes::myOnlineExamList.
// The user's exams as the shell's exams section shows them: banner and list only.
inline const QString myOnlineExamListBody = QStringLiteral("/myOnlineExamListBody");

// The online exams for sale; no argument.
inline const QString onlineExamList = QStringLiteral("/onlineExamListPage");

// The user's online exam results; a bool that callers pass as false.
inline const QString onlineExamResultList = QStringLiteral("/onlineExamResultListPage");
// The same list as the shell's results section shows it, without search.
inline const QString onlineExamResultListBody = QStringLiteral("/onlineExamResultListBody");

// One exam's result; the exam id (qint64).
inline const QString onlineExamResult = QStringLiteral("/onlineExamResultPage");

// One exam's answer sheet; [exam id qint64, lesson headers std::optional<LessonHeaders>].
inline const QString onlineExamAnswerSheet = QStringLiteral("/onlineExamAnswerSheetPage");

// The exam being taken: [the numbered questions or none, the exam or none]; closes with the
// exam's id once finished.
inline const QString onlineExamStart = QStringLiteral("/onlineExamStartPage");

} // namespace zendor::routes
