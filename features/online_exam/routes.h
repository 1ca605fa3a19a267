#pragma once

#include <QString>

// The online exams' pages.
namespace zendor::routes {

// The online exams for sale; no argument.
inline const QString onlineExamList = QStringLiteral("/onlineExamListPage");

// The user's online exam results; a bool that callers pass as false.
inline const QString onlineExamResultList = QStringLiteral("/onlineExamResultListPage");

} // namespace zendor::routes
