#pragma once

#include <QString>

// The offline exam: the builder, the exam page it opens, the result and the saved results.
namespace zendor::routes {

inline const QString createOfflineExam = QStringLiteral("/createOfflineExamPage");
inline const QString offlineExamStart = QStringLiteral("/offlineExamStartPage");
inline const QString offlineExamResult = QStringLiteral("/offlineExamResultPage");
inline const QString offlineExamAnswerSheet = QStringLiteral("/offlineExamAnswerSheetPage");
inline const QString offlineExamResultSubList = QStringLiteral("/offlineExamResultSubListPage");
// The shell's exams and results sections show the exam builder and the saved results; no argument.
inline const QString offlineExamBody = QStringLiteral("/offlineExamBody");
inline const QString offlineExamResultListBody = QStringLiteral("/offlineExamResultListBody");

} // namespace zendor::routes
