/*
 * Holds the Persian wording of the purchased-package pages in one place, as inline constants that
 * the including files share.
 */
#pragma once

#include <QString>

namespace zendor::question_bank::purchased_packages_texts {

inline const QString pageTitle = QStringLiteral("بسته های خریداری شده");
// The search field's hint and also its accessible name; the constant below names the button, so
// either can change alone.
inline const QString searchHint = QStringLiteral("جستجو");
inline const QString search = QStringLiteral("جستجو");
// Title of the placeholder rows, not of a real package.
inline const QString skeletonTitle = QStringLiteral("هفتم تا کنکور-کنکور انسانی-جغرافیا");
inline const QString downloaded = QStringLiteral("دانلود شده");
inline const QString selectAll = QStringLiteral("انتخاب همه");
inline const QString download = QStringLiteral("دانلود");
inline const QString selectFirst = QStringLiteral("لطفا ابتدا موردی را برای دانلود انتخاب کنید");
inline const QString updateTitle = QStringLiteral("بروزرسانی بسته");
// The pieces are joined into one string, so the blank at the end of a piece is what keeps the
// words apart.
inline const QString updateMessage =
    QStringLiteral("شما این بسته را قبلا خریداری و بارگزاری کرده اید. آیا مایلید این بسته را بروزرسانی یا ویرایش "
                   "کنید؟ دقت بفرمایید در صورت بروزرسانی، هر گونه تغییراتی که در بسته انجام داده اید، نادیده گرفته "
                   "می شود");
inline const QString updateButton = QStringLiteral("بروزرسانی بسته");
inline const QString editButton = QStringLiteral("ویرایش بسته");
inline const QString downloadTitle = QStringLiteral("دانلود بسته");
inline const QString downloadMessage = QStringLiteral("این بسته خریداری شده ولی دانلود نشده است");
// The label ends with a blank.
inline const QString downloadButton = QStringLiteral("دانلود بسته ");
inline const QString close = QStringLiteral("بستن");

} // namespace zendor::question_bank::purchased_packages_texts
