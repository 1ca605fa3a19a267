#pragma once

#include "features/store/routes.h"

#include <QString>

// "/myOnlineExamListPage" is the store's routes::myOnlineExamList, which purchases lead to.
namespace zendor::routes {

// The online exams for sale; no argument.
inline const QString onlineExamList = QStringLiteral("/onlineExamListPage");

} // namespace zendor::routes
