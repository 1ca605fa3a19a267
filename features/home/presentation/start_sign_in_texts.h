#pragma once

#include <QString>

// What the splash tells of a sign-in the credential store did not keep or could not be asked for.
namespace zendor::home::start_sign_in_texts {

inline const QString lostTitle = QStringLiteral("ورود به حساب");
inline const QString lostMessage = QStringLiteral("ورود شما روی این دستگاه نگه داشته نشده بود. "
                                                  "لطفا دوباره وارد شوید؛ "
                                                  "داده‌های حساب شما سر جای خود هستند.");
inline const QString understood = QStringLiteral("متوجه شدم");
inline const QString unreadableTitle = QStringLiteral("ذخیره‌گاه رمزها");
inline const QString unreadableMessage = QStringLiteral("ذخیره‌گاه رمزهای سیستم پاسخ نداد "
                                                        "و ورود شما خوانده نشد. "
                                                        "می‌توانید دوباره تلاش کنید "
                                                        "یا دوباره وارد شوید.");
inline const QString tryAgain = QStringLiteral("تلاش دوباره");
inline const QString signInAgain = QStringLiteral("ورود دوباره");

} // namespace zendor::home::start_sign_in_texts
