/*
 * Holds the Persian texts of the comment pages as inline constants, so the files that include them
 * share one object for each.
 */
#pragma once

#include <QString>

// What the comment pages say.
namespace zendor::comment_texts {

inline const QString commentsTitle = QStringLiteral("نظرات و بررسی ها");
inline const QString addTitle = QStringLiteral("ثبت نظر");
inline const QString publicNotice = QStringLiteral("نظرات عمومی بوده و توسط همه کاربران قابل مشاهده خواهد بود");
inline const QString bodyLabel = QStringLiteral("تجربه خود را شرح دهید");
inline const QString submit = QStringLiteral("ثبت نظر");
inline const QString bodyMissing = QStringLiteral("لطفا متن مورد نظر را وارد نمایید");
inline const QString ratingMissing = QStringLiteral("لطفا ستاره را ثبت نمایید");
// Says that the comment is shown only after approval, so its writer does not expect it in the list
// at once.
inline const QString sent = QStringLiteral("نظر شما با موفقیت ثبت شد و پس از تایید نمایش داده خواهد شد");

} // namespace zendor::comment_texts
