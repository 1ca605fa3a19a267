/*
 * Holds the Persian texts of the review screens as inline constants, so that all sources including
 * them share one object per text.
 */
#pragma once

#include <QString>

namespace zendor::question_bank::review_texts {

inline const QString emptySetupTitle = QStringLiteral("بسته ای برای نمایش وجود ندارد");
inline const QString emptySetupHint =
    QStringLiteral("لطفا بسته ای خریداری کرده و یا اگر خریداری کرده اید، آن را دانلود نمایید");
inline const QString majorStep = QStringLiteral("انتخاب مقطع-رشته");
inline const QString courseStep = QStringLiteral("انتخاب درس");
inline const QString packageStep = QStringLiteral("انتخاب بسته");
inline const QString methodStep = QStringLiteral("روش مرور");
inline const QString start = QStringLiteral("شروع");
inline const QString incompleteChoices = QStringLiteral("لطفا تمامی بخش ها را تکمیل کنید");
inline const QString resumeTitle = QStringLiteral("مرور تست");
// Asks whether to continue or to start again; the labels restart and resume below are worded as
// its two answers.
inline const QString resumeMessage =
    QStringLiteral("مرور تست ها نیمه تمام مانده است، آیا ادامه میدهید یا دوباره شروع میکنید؟");
inline const QString restart = QStringLiteral("شروع مجدد");
inline const QString resume = QStringLiteral("ادامه");

// Shown while the review stays open, unlike the two texts after it, which the review page shows
// just before it closes.
inline const QString noSearchResult = QStringLiteral("نتیجه ای یافت نشد");
inline const QString noPackageFavorites = QStringLiteral("تست برگزیده ای برای این بسته وجود ندارد");
inline const QString noCourseFavorites = QStringLiteral("تست برگزیده ای برای این درس وجود ندارد");
// Shown when a favourite state reports favoriteWriteFailed, that is, when the flag was put back.
inline const QString favoriteFailed = QStringLiteral("ثبت برگزیده با شکست مواجه شد");
inline const QString searchTitle = QStringLiteral("جستجو در بین سوالات");
inline const QString searchLabel = QStringLiteral("متن جستجو");
inline const QString clearSearch = QStringLiteral("پاک کردن جستجو");
// This text, edit and showAnswer also serve as accessible names of icon-only buttons, so they must
// make sense when read alone.
inline const QString search = QStringLiteral("جستجو");
// Asks for more than one character; it has to agree with the length at which the search dialog
// calls onTooShort.
inline const QString queryTooShort = QStringLiteral("لطفا بیشتر از یک کاراکتر وارد نمایید");
inline const QString close = QStringLiteral("بستن");
inline const QString edit = QStringLiteral("ویرایش");
inline const QString showAnswer = QStringLiteral("نمایش پاسخ");

} // namespace zendor::question_bank::review_texts
