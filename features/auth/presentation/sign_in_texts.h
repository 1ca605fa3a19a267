/*
 * Keeps the Persian wording of the sign-in pages in one place, as inline constants. Some are
 * pieces of one sentence: the verify page puts the phone number between codeSentBefore and
 * codeSentAfter.
 */
#pragma once

#include <QString>

namespace zendor::sign_in_texts {

inline const QString phoneLabel = QStringLiteral("شماره همراه");
inline const QString loginButton = QStringLiteral("ورود");
inline const QString invalidPhone = QStringLiteral("لطفا شماره همراه را به صورت صحیح وارد نمایید");
inline const QString editNumber = QStringLiteral("اصلاح شماره");
inline const QString codeSentBefore = QStringLiteral("لطفا کد ارسالی به شماره");
// The leading blank is needed: the row holding the number and this text has no spacing of its own.
inline const QString codeSentAfter = QStringLiteral(" را وارد نمایید");
inline const QString codeLabel = QStringLiteral("کد ارسالی");
inline const QString pleaseWait = QStringLiteral("لطفا صبر کنید");
inline const QString wrongNumberHint = QStringLiteral("شماره را اشتباه وارد کردید؟\nروی اصلاح شماره کلیک نمایید");
inline const QString verifyButton = QStringLiteral("ثبت کد فعال سازی");
inline const QString invalidCode = QStringLiteral("لطفا عدد را به درستی وارد نمایید");
inline const QString signInForThisRunOnlyTitle = QStringLiteral("ورود به حساب");
// Shown over the home page when the credential store did not keep the tokens, so the user knows to
// expect another sign-in.
inline const QString signInForThisRunOnly =
    QStringLiteral("ذخیره‌گاه رمزهای سیستم "
                   "ورود شما را نگه نداشت؛ "
                   "ورود شما فقط تا بسته شدن برنامه می‌ماند "
                   "و پس از آن باید دوباره وارد شوید.");
inline const QString understood = QStringLiteral("متوجه شدم");

} // namespace zendor::sign_in_texts
