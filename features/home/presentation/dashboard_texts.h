/*
 * Holds the dashboard's Persian display texts; as inline constants they are one object each across
 * all includers, and QStringLiteral lays out their characters at compile time, so creating them
 * allocates nothing.
 */
#pragma once

#include <QString>

namespace zendor::home::dashboard_texts {

inline const QString searchHint = QStringLiteral("جستجوی بسته ها");
inline const QString specialPackages = QStringLiteral("بسته های ویژه شما");
inline const QString buyExam = QStringLiteral("خرید آزمون");
inline const QString buySubscription = QStringLiteral("خرید اشتراک");
inline const QString mySubscriptions = QStringLiteral("اشتراک های من");
inline const QString seeAll = QStringLiteral("مشاهده همه");
inline const QString suggestedPackages = QStringLiteral("بسته های پیشنهادی");
inline const QString refresh = QStringLiteral("بروزرسانی");

} // namespace zendor::home::dashboard_texts
