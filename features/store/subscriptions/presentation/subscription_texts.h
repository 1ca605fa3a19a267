/*
 * Holds the Persian wording of the subscription screens as shared constants, together with the
 * declaration of the function that builds plan messages. The leads end in a space and the suffixes
 * begin with one or two, so callers append a value or a unit without adding a separator. Each
 * constant is an inline variable, so the whole program shares one object however many sources
 * include the header.
 */
#pragma once

#include <QString>

// The texts of the subscription store and the user's subscriptions.
namespace zendor::store::subscription_texts {

inline const QString storeTitle = QStringLiteral("انتخاب رشته");
inline const QString mySubscriptionsTitle = QStringLiteral("اشتراک های من");
inline const QString searchHint = QStringLiteral("جستجو");
inline const QString basket = QStringLiteral("سبد خرید");
inline const QString searchButton = QStringLiteral("جستجو");
inline const QString sheetTitle = QStringLiteral("خرید اشتراک");
inline const QString packNameLead = QStringLiteral("عنوان رشته: ");
inline const QString testCountLead = QStringLiteral("تعداد تست: ");
inline const QString buy = QStringLiteral("خرید اشتراک");
inline const QString addToCart = QStringLiteral("افزودن به سبد");
inline const QString removeFromCart = QStringLiteral("حذف از سبد");
inline const QString tomanSuffix = QStringLiteral("  تومان");
inline const QString noPlans = QStringLiteral("اشتراکی برای این رشته وجود ندارد");
inline const QString noPackages = QStringLiteral("بسته ای برای این درس وجود ندارد");
inline const QString expiryLead = QStringLiteral("تاریخ انقضا: ");
inline const QString testSuffix = QStringLiteral(" تست");
inline const QString skeletonPackTitle = QStringLiteral("تیزهوشان سوم >مطالعات اجتماعی>بسته 1");
inline const QString sampleSubscriptionTitle = QStringLiteral("آزمونهای کارشناسی ارشد - زبان و ادبیات فارسی");
inline const QString samplePlan = QStringLiteral("یک ماهه");
// ISO 8601 form, with microseconds and a +03:30 offset.
inline const QString sampleEndTime = QStringLiteral("2023-09-01T09:47:00.781635+03:30");

// "اشتراک " + plan + " - " + pack + the outcome's ending.
QString planMessage(const QString& planTitle, const QString& packName, const QString& ending);
// The three endings begin with a space because planMessage puts nothing between the pack name and
// the ending; without it the words would run together.
inline const QString addedEnding = QStringLiteral(" به سبد خرید اضافه شد");
inline const QString removedEnding = QStringLiteral(" از سبد خرید حذف شد");
inline const QString boughtEnding = QStringLiteral(" با موفقیت خریداری شد");

} // namespace zendor::store::subscription_texts
