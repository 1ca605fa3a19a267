/*
 * Persian wording for the online exam screens, held as shared constants so that each text is
 * changed in one place.
 */
#pragma once

#include <QString>

namespace zendor::online_exam_texts {

// This label and the three after it end in a colon and a space, so a value can be appended
// directly.
inline const QString titleLabel = QStringLiteral("عنوان: ");
inline const QString ownerLabel = QStringLiteral("ارائه دهنده: ");
inline const QString startLabel = QStringLiteral("شروع آزمون: ");
inline const QString endLabel = QStringLiteral("پایان آزمون: ");
inline const QString publicType = QStringLiteral("عمومی");
inline const QString privateType = QStringLiteral("خصوصی");
// The bullets are part of the text, not drawn separately.
inline const QString notTakenMarker = QStringLiteral("● شما در این آزمون شرکت نکردید ●");
inline const QString runningRibbon = QStringLiteral("در حال برگزاری");
inline const QString storeTitle = QStringLiteral("آزمون ها");
inline const QString myExamsTitle = QStringLiteral("آزمون های آنلاین من");
inline const QString search = QStringLiteral("جستجو");
inline const QString examEnded = QStringLiteral("زمان برگزاری آزمون به پایان رسیده است");
// The compiler joins adjacent literals with nothing between them, so the first piece must keep its
// trailing space or two words would run together.
inline const QString profileIncomplete = QStringLiteral(
    "اطلاعات پروفایل شما از قبیل نام و نام خانوادگی تکمیل نشده است و این اطلاعات در نتایج آزمون ثبت می شود لطفا "
    "اطلاعات خود را تکمیل کنید");
inline const QString boughtTitle = QStringLiteral("پیام سیستم");
// Ends in a yes-or-no question, so a dialog showing it needs two answers. The trailing space of
// each piece but the last separates words here too.
inline const QString boughtMessage = QStringLiteral(
    "آزمون با موفقیت خریداری شد و به لیست آزمون های آنلاین من انتقال داده شد. آیا اکنون میخواهید به صفحه آزمون "
    "های آنلاین من بروید؟");
inline const QString yes = QStringLiteral("بله");
inline const QString no = QStringLiteral("خیر");
inline const QString displayNameTitle = QStringLiteral("نام و نام خانوادگی");
inline const QString firstName = QStringLiteral("نام");
inline const QString lastName = QStringLiteral("نام خانوادگی");
inline const QString submit = QStringLiteral("ثبت");
inline const QString enterNames = QStringLiteral("لطفا نام و نام خانوادگی را وارد نمایید");

} // namespace zendor::online_exam_texts
