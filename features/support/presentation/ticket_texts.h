/*
 * Keeps the Persian wording of the support pages in one place. The strings are inline constants,
 * so every source file that includes them shares one object, and QStringLiteral builds their data
 * at compile time. They are stored in logical order, and the text layout handles the right-to-left
 * display.
 */
#pragma once

#include <QString>

namespace zendor::support::ticket_texts {

inline const QString listTitle = QStringLiteral("درخواست های پشتیبانی");
inline const QString requestTitle = QStringLiteral("درخواست پشتیبانی");
inline const QString addTicket = QStringLiteral("تیکت جدید");
// The delete question uses this title and the message below, with yes and changedMind as its
// answers.
inline const QString deleteTitle = QStringLiteral("حذف تیکت");
inline const QString deleteMessage = QStringLiteral("آیا برای حذف تیکت مطمئن هستید؟");
inline const QString yes = QStringLiteral("بله");
inline const QString changedMind = QStringLiteral("منصرف شدم");
inline const QString no = QStringLiteral("خیر");

// Adjacent literals are joined into one string; the space before the first closing quote keeps the
// words apart.
inline const QString notice = QStringLiteral(
    "به دلیل حجم درخواست های پشتیبانی ممکن است پاسخ گویی به شما مدتی به طول بیانجامد. اما در نزدیک ترین زمان پاسخ شما "
    "را خواهیم داد.");
inline const QString department = QStringLiteral("دپارتمان");
inline const QString titleLabel = QStringLiteral("عنوان پیام");
inline const QString messageLabel = QStringLiteral("متن پیام");
inline const QString sendTicket = QStringLiteral("ارسال تیکت پشتیبانی");
// This and the next two ask for a missing department, title or message.
inline const QString chooseDepartment = QStringLiteral("لطفا دپارتمان مربوطه را انتخاب نمایید");
inline const QString enterTitle = QStringLiteral("لطفا عنوان را وارد نمایید");
inline const QString enterMessage = QStringLiteral("لطفا متن پیام خود را وارد نمایید");
inline const QString created = QStringLiteral("درخواست پشتیبانی شما با موفقیت ثبت گردید.");

inline const QString closeTicket = QStringLiteral("بستن تیکت");
inline const QString closeMessage = QStringLiteral("آیا برای بستن تیکت مطمئن هستید؟");
inline const QString replyLabel = QStringLiteral("پیام");
inline const QString sendReply = QStringLiteral("ارسال پیام");
inline const QString enterReply = QStringLiteral("لطفا متن پیام را وارد نمایید");
inline const QString closedNotice = QStringLiteral("این تیکت تکمیل شده است");

} // namespace zendor::support::ticket_texts
