#pragma once

#include <QString>

// The question bank's pages.
namespace zendor::routes {

// The packages the user bought, where a purchase leads; no argument.
inline const QString purchasedPackages = QStringLiteral("/purchasedPackagesPage");
// A PurchasedCoursePtr: the course of the list with its (shared) package objects.
inline const QString downloadPackages = QStringLiteral("/downloadPackagesPage");

// [title, questionId, packageId, onSaved]: QString, qint64, qint64 and std::function<void()>,
// each may be none.
inline const QString editCreateQuestion = QStringLiteral("/editCreateQuestionPage");

// [title, testPackageId, courseId, reviewMethod, restart]: QString (may be none), qint64, qint64,
// ReviewMethod and bool.
inline const QString reviewTestPackage = QStringLiteral("/reviewTestPackagePage");

// The review setup wizard, as the shell's review section shows it; no argument.
inline const QString reviewSetupBody = QStringLiteral("/reviewSetupBody");

// [title, testPackageId, categoryId]: QString (may be none), qint64, qint64.
inline const QString subscriptionReviewTestPackage = QStringLiteral("/subscriptionReviewTestPackagePage");

} // namespace zendor::routes
