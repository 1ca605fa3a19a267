/*
 * Holds the Persian wording of the profile page: button and field labels, the form's title,
 * validation prompts and result messages. The constants are inline, so the sources that include
 * them share one object for each, and QStringLiteral lays out the characters at compile time.
 */
#pragma once

#include <QString>

// What the profile page says.
namespace zendor::profile::profile_texts {

inline const QString editPhoto = QStringLiteral("ویرایش عکس");
inline const QString removePhoto = QStringLiteral("حذف عکس");
inline const QString takePhoto = QStringLiteral("گرفتن عکس");
inline const QString fromGallery = QStringLiteral("استفاده از گالری");
inline const QString formTitle = QStringLiteral("مشخصات");
inline const QString firstName = QStringLiteral("نام");
inline const QString lastName = QStringLiteral("نام خانوادگی");
inline const QString email = QStringLiteral("ایمیل");
inline const QString userName = QStringLiteral("نام کاربری");
inline const QString nationalCode = QStringLiteral("کد ملی");
inline const QString address = QStringLiteral("آدرس");
inline const QString save = QStringLiteral("ذخیره");
inline const QString back = QStringLiteral("بازگشت");

// The beginnings of a prompt, to be completed by the fragments below: lead plus enterIt asks for
// the name, and lead plus correctly plus enterIt asks for it to be entered correctly.
inline const QString firstNameLead = QStringLiteral("لطفا نام خود را");
inline const QString lastNameLead = QStringLiteral("لطفا نام خانوادگی خود را");
// This fragment and the next begin with a blank because they are appended to other text; without
// it the words would run together.
inline const QString correctly = QStringLiteral(" به درستی");
inline const QString enterIt = QStringLiteral(" وارد کنید");
inline const QString invalidEmail = QStringLiteral("لطفا ایمیل خود را به درستی وارد کنید");
inline const QString invalidNationalCode = QStringLiteral("لطفا کد ملی خود را به درستی وارد کنید");
inline const QString nothingChanged = QStringLiteral("لطفا ابتدا مقداری را تغییر دهید");
inline const QString saved = QStringLiteral("ویرایش پروفایل با موفقیت انجام شد");
// The 5 megabytes here are wording only, so changing this text changes no limit.
inline const QString photoTooLarge = QStringLiteral("حجم عکس باید کمتر از 5 مگابایت باشد");
inline const QString photoInvalid = QStringLiteral("فایل انتخاب شده عکس معتبر نیست");
inline const QString photoNotWritten = QStringLiteral("عکس انتخاب شده روی دستگاه ذخیره نشد");

} // namespace zendor::profile::profile_texts
