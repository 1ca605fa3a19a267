/*
 * Holds the Persian interface texts for packages, the cart and their messages as shared constants.
 * Some are whole labels, while others are pieces to be joined to a value, and those carry their
 * own space at the joining end.
 */
#pragma once

#include <QString>

namespace zendor::catalogue::catalogue_texts {

inline const QString buyPackage = QStringLiteral("خرید بسته");
inline const QString addToCart = QStringLiteral("اضافه به سبد خرید");
inline const QString removeFromCart = QStringLiteral("پاک کردن از سبد خرید");
inline const QString downloadPackage = QStringLiteral("دانلود بسته");
inline const QString updatePackage = QStringLiteral("بروزرسانی بسته");
inline const QString editPackage = QStringLiteral("ویرایش بسته");
// Warns that updating wipes the package's current data completely before the new package is
// downloaded and installed, then asks whether to go on. Keep that warning if the wording changes.
inline const QString updateQuestion = QStringLiteral("با بروزرسانی بسته اطلاعات این بسته کاملا پاک می شود و بسته جدید "
                                                     "دانلود و نصب می شود. آیا مایل به بروزرسانی می باشید؟");
inline const QString yes = QStringLiteral("بله");
inline const QString no = QStringLiteral("خیر");
inline const QString addYourComment = QStringLiteral("نظرتان را ثبت کنید");
// Starts with a space so that a number can stand directly before it: "12" and this text do not run
// together.
inline const QString comments = QStringLiteral(" نظر");
// Ends with a space, because the amount follows it; the balance text below does the same.
inline const QString packagePrice = QStringLiteral("مبلغ بسته ");
inline const QString balance = QStringLiteral("موجودی حساب ");
// The currency unit, with a leading space to separate it from the amount before it.
inline const QString toman = QStringLiteral(" تومان");
// This and the next two labels end in a colon and a space, ready for the value.
inline const QString packageName = QStringLiteral("نام بسته: ");
inline const QString questionCount = QStringLiteral("تعداد سوالات بسته: ");
inline const QString provider = QStringLiteral("ارائه دهنده: ");
inline const QString close = QStringLiteral("بستن");
inline const QString searchHint = QStringLiteral("جستجو در بین همه بسته ها");
inline const QString packagesSuffix = QStringLiteral(" بسته");
inline const QString basket = QStringLiteral("سبد خرید");
inline const QString emptyList = QStringLiteral("محتوایی برای نمایش موجود نیست");
// Sample text in the form of a category path ending in a package name, not a real title.
inline const QString skeletonTitle = QStringLiteral("اول تا ششم>تیزهوشان سوم >مطالعات اجتماعی>بسته 1");
inline const QString addedToCart = QStringLiteral("بسته به سبد خرید اضافه شد");
inline const QString addToCartFailed = QStringLiteral("افزودن به سبد خرید با خطا مواجه شد");
inline const QString removedFromCart = QStringLiteral("بسته از سبد خرید حذف شد");
inline const QString removeFromCartFailed = QStringLiteral("حذف از سبد خرید با خطا مواجه شد");

} // namespace zendor::catalogue::catalogue_texts
