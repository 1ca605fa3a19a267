/*
 * Holds the Persian wording of the question editor as constants in one namespace: titles, labels,
 * dialog questions, checks on the input and result messages. The two arrays run in parallel, so
 * one option index picks both the label and the matching message. A small function builds the one
 * text that carries a number.
 */
#pragma once

#include <QString>

namespace zendor::question_bank::question_editor_texts {

inline const QString createTitle = QStringLiteral("ایجاد تست");
inline const QString editTitle = QStringLiteral("ویرایش تست");
// The closing colon and space belong to the text, so a number can be appended directly;
// numberLabel has the same words without them.
inline const QString numberLine = QStringLiteral("شماره تست *در بسته*: ");
inline const QString numberLabel = QStringLiteral("شماره تست *در بسته*");
inline const QString jumpSection = QStringLiteral("ویرایش تست با شماره");
inline const QString go = QStringLiteral("برو");
inline const QString questionLabel = QStringLiteral("سوال");
// Indexed from 0: optionLabels[0] is "الف" and optionLabels[3] is "د".
inline const QString optionLabels[4] = {QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("ج"),
                                        QStringLiteral("د")};
inline const QString correctOption = QStringLiteral("گزینه صحیح");
inline const QString answerLabel = QStringLiteral("شرح پاسخ");
inline const QString confirm = QStringLiteral("تایید");
inline const QString deletePackage = QStringLiteral("حذف بسته");
inline const QString deletePackageQuestion = QStringLiteral("آیا مایل به حذف بسته می باشید؟");
inline const QString yes = QStringLiteral("بله");
inline const QString no = QStringLiteral("خیر");
inline const QString takePhoto = QStringLiteral("گرفتن عکس");
inline const QString fromGallery = QStringLiteral("استفاده از گالری");
inline const QString deleteImage = QStringLiteral("حذف عکس");
inline const QString deleteImageQuestion = QStringLiteral("آیا مایل به حذف عکس می باشید؟");
inline const QString editDialogTitle = QStringLiteral("ویرایش سوال");
inline const QString editDialogMessage = QStringLiteral("آیا مایلید سوال فوق را ویرایش نمایید؟");
inline const QString addDialogTitle = QStringLiteral("ثبت سوال");
inline const QString addDialogMessage = QStringLiteral("آیا مایلید سوال فوق را به بسته اضافه نمایید؟");
inline const QString nothingChanged = QStringLiteral("لطفا ابتدا مقداری را تغییر دهید");
inline const QString questionMissing = QStringLiteral("لطفا برای سوال، متن یا مولتی مدیا انتخاب کنید");
// Uses the same index as optionLabels: element 2 speaks of the third option, which is shown as
// "ج". A change in the number of options has to reach both arrays.
inline const QString optionMissing[4] = {QStringLiteral("لطفا برای گزینه اول، متن یا مولتی مدیا انتخاب کنید"),
                                         QStringLiteral("لطفا برای گزینه دوم، متن یا مولتی مدیا انتخاب کنید"),
                                         QStringLiteral("لطفا برای گزینه سوم، متن یا مولتی مدیا انتخاب کنید"),
                                         QStringLiteral("لطفا برای گزینه چهارم، متن یا مولتی مدیا انتخاب کنید")};
inline const QString choiceMissing = QStringLiteral("لطفا گزینه صحیح را انتخاب کنید");
// Two pairs of results: saved and saveFailed speak of an edit, added and addFailed of a new
// question, so the caller picks the pair by what it was doing.
inline const QString saved = QStringLiteral("سوال فوق ویرایش گردید");
inline const QString saveFailed = QStringLiteral("عملیات ویرایش با شکست مواجه شد");
inline const QString added = QStringLiteral("سوال فوق ثبت گردید");
inline const QString addFailed = QStringLiteral("عملیات ثبت با شکست مواجه شد");
inline const QString imageFailed = QStringLiteral("افزودن عکس با شکست مواجه شد");
inline const QString deleteFailed = QStringLiteral("حذف بسته با شکست مواجه شد");

// The count is the size of the package, not the number asked for. A count of 12 puts "12" in Latin
// digits into the second line; the line break means the message needs room for two lines.
inline QString notAvailable(qint64 count)
{
    return QStringLiteral("این شماره تست موجود نیست\nاین بسته فقط %1 تست دارد").arg(count);
}

} // namespace zendor::question_bank::question_editor_texts
