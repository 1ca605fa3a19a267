/*
 * Keeps the side menu's Persian wording in one place, as constants shared by the whole program.
 * Some are more than display text: the menu's widgets compare titles with them, so those titles
 * must be taken from here and not typed again.
 */
#pragma once

#include <QString>

namespace zendor::side_menu_texts {

inline const QString productName = QStringLiteral("زندور");
inline const QString walletBalance = QStringLiteral("موجودی کیف پول");
// The leading space separates the unit from the amount it is appended to.
inline const QString toman = QStringLiteral(" تومان");
inline const QString fieldsList = QStringLiteral("لیست رشته ها");
inline const QString profile = QStringLiteral("پروفایل");
inline const QString purchases = QStringLiteral("خرید و اشتراک");
// SideMenuItem::showsBadge looks for this exact title.
inline const QString cart = QStringLiteral("سبد خرید");
inline const QString mySubscriptions = QStringLiteral("اشتراک های من");
inline const QString transactions = QStringLiteral("لیست تراکنش ها");
inline const QString purchasedPackages = QStringLiteral("لیست بسته های خریداری شده");
inline const QString onlineExams = QStringLiteral("آزمون آنلاین");
inline const QString myOnlineExams = QStringLiteral("آزمون های آنلاین من");
inline const QString myOnlineExamResults = QStringLiteral("نتایج آزمون های آنلاین من");
// Begins with supportWord, so sideMenuTitle stresses the two words after it.
inline const QString support = QStringLiteral("پشتیبانی 24 ساعته");
inline const QString settings = QStringLiteral("تنظیمات");
inline const QString help = QStringLiteral("راهنما");
inline const QString contactUs = QStringLiteral("ارتباط با ما");
inline const QString aboutUs = QStringLiteral("درباره ما");
inline const QString logout = QStringLiteral("خروج");
// A title with this word is drawn in two styles.
inline const QString supportWord = QStringLiteral("پشتیبانی");

} // namespace zendor::side_menu_texts
