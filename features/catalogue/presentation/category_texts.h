/*
 * Holds the Persian texts of the category screens as shared constants, built from literals so that
 * no text is converted at run time.
 */
#pragma once

#include <QString>

namespace zendor::catalogue::category_texts {

inline const QString categoriesTitle = QStringLiteral("دسته بندی");
inline const QString search = QStringLiteral("جستجو");
// The leading space parts the word from whatever it is appended to.
inline const QString fieldsSuffix = QStringLiteral(" رشته");
// Stands in when a failed load brings no message of its own, see showLoadFailure.
inline const QString loadFailed = QStringLiteral("متاسفانه خطایی در دریافت اطلاعات پیش آمده است");
inline const QString skeletonTitle = QStringLiteral("تیزهوشان سوم >مطالعات اجتماعی>بسته 1");

// The question-info dialog.
inline const QString questionNumber = QStringLiteral("سوال شماره ");
inline const QString close = QStringLiteral("بستن");
inline const QString packageDetails = QStringLiteral("جزییات بسته");
inline const QString buyPackage = QStringLiteral("خرید بسته");
inline const QString addedToCart = QStringLiteral("بسته مورد نظر به سبد خرید اضافه شد");
inline const QString removedFromCart = QStringLiteral("بسته مورد نظر از سبد حذف شد");

} // namespace zendor::catalogue::category_texts
