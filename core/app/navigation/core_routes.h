#pragma once

#include <QString>

// The routes core opens by itself, and those many features lead to against the direction in
// which features use each other. Their pages belong to features, whose routes.h use these
// names rather than spelling them again.
namespace zendor::routes {

// The first route of the application: the splash page.
inline const QString initial = QStringLiteral("/");
// Where logout leads, as the only page.
inline const QString login = QStringLiteral("/loginPage");
// The shell, where a signed-in user starts; sign-in, the purchase result and the lists that
// open as the only page lead back to it.
inline const QString home = QStringLiteral("/homePage");
// The user's online exams, where the purchase result leads after an exam is bought: the exams
// sell through the store, so the store's result page cannot name the exam feature's routes.
// An optional bool, always the standalone page.
inline const QString myOnlineExamList = QStringLiteral("/myOnlineExamListPage");
// The payment gateway's return path: the only route a link may open.
inline const QString purchaseResult = QStringLiteral("/purchaseResultPage");

} // namespace zendor::routes
