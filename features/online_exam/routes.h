#pragma once

#include "features/store/routes.h"

#include <QString>

// The online exams' pages. "/myOnlineExamListPage" is the store's routes::myOnlineExamList,
// which purchases lead to.
namespace zendor::routes {

// The online exams for sale; no argument.
inline const QString onlineExamList = QStringLiteral("/onlineExamListPage");

// The user's online exam results; a bool that callers pass as false.
inline const QString onlineExamResultList = QStringLiteral("/onlineExamResultListPage");

// One exam's result; the exam id (qint64).
inline const QString onlineExamResult = QStringLiteral("/onlineExamResultPage");

// One exam's answer sheet; [exam id qint64, lesson headers std::optional<LessonHeaders>].
inline const QString onlineExamAnswerSheet = QStringLiteral("/onlineExamAnswerSheetPage");

// The exam being taken: [the numbered questions or none, the exam or none]; closes with the
// exam's id once finished.
inline const QString onlineExamStart = QStringLiteral("/onlineExamStartPage");

} // namespace zendor::routes
