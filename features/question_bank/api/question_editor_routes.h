#pragma once

#include <QString>

namespace zendor::routes {

// [title, questionId, packageId, onSaved]: QString, qint64, qint64 and std::function<void()>,
// each may be none.
inline const QString editCreateQuestion = QStringLiteral("/editCreateQuestionPage");

} // namespace zendor::routes
