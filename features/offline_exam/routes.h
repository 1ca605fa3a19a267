#pragma once

#include <QString>

// The offline exam: the builder, and the exam page it opens.
namespace zendor::routes {

inline const QString createOfflineExam = QStringLiteral("/createOfflineExamPage");
inline const QString offlineExamStart = QStringLiteral("/offlineExamStartPage");

} // namespace zendor::routes
