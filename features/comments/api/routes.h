#pragma once

#include <QString>

// The comment pages, opened from a package's details.
namespace zendor::routes {

// The package id (qint64).
inline const QString comments = QStringLiteral("/commentPage");
// [package id (qint64), the user's earlier rating (std::optional<double>, a double even when
// whole; outside 1–5 counts as none), title (std::optional<QString>; none shows "ثبت نظر")].
inline const QString addComment = QStringLiteral("/addCommentPage");

} // namespace zendor::routes
