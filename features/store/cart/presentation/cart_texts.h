/*
 * Holds the cart's Persian display texts as inline constants, so files including them share one
 * object per text, and builds the deletion question around an item's title.
 */
#pragma once

#include <QString>

namespace zendor::store::cart_texts {

inline const QString title = QStringLiteral("سبد خرید");
inline const QString clearCart = QStringLiteral("خالی کردن سبد خرید");
inline const QString emptyCart = QStringLiteral("سبد خرید شما خالی می باشد");
// The leading space belongs to the text: cartPriceText appends it straight to the number, and
// without it the amount and the unit would run together.
inline const QString toman = QStringLiteral(" تومان");
inline const QString total = QStringLiteral("جمع کل");
inline const QString couponCode = QStringLiteral("کد تخفیف");
inline const QString removeCoupon = QStringLiteral("حذف کد تخفیف");
inline const QString pay = QStringLiteral("پرداخت مبلغ");
inline const QString confirm = QStringLiteral("تایید");
inline const QString deleteTitle = QStringLiteral("حذف");
inline const QString yes = QStringLiteral("بله");
inline const QString cancel = QStringLiteral("منصرف شدم");
// CartSticker also shows this for an item without a type.
inline const QString package = QStringLiteral("بسته");
inline const QString plan = QStringLiteral("اشتراک");
inline const QString exam = QStringLiteral("آزمون");
inline const QString paidByWallet = QStringLiteral("سبد خرید توسط کاربر خریداری و از اعتبار کسر گردید");
inline const QString messageTitle = QStringLiteral("پیام");
inline const QString packagesReady = QStringLiteral(
    "سبد خرید توسط کاربر خریداری و از اعتبار کسر گردید. بسته تست های خریداری شده آماده و قابل دانلود می باشند.");
inline const QString downloadPackages = QStringLiteral("دانلود بسته ها");
inline const QString later = QStringLiteral("بعدا");
inline const QString allDownloaded = QStringLiteral("بسته های خریداری شده با موفقیت دانلود شدند");
inline const QString someNotDownloaded = QStringLiteral("دانلود برخی از بسته ها انجام نشد");

inline QString deleteQuestion(const QString& itemTitle)
{
    // The fixed parts bring the spaces around the title, so callers pass it bare; an empty title
    // leaves two spaces in a row.
    return QStringLiteral("آیا برای حذف ") + itemTitle + QStringLiteral(" مطمئن هستید؟");
}

} // namespace zendor::store::cart_texts
