#include "features/question_bank/database/database_exception.h"

namespace zendor {

QString DatabaseException::text() const
{
    return QStringLiteral("DatabaseException(message: %1, code: %2)").arg(QString::fromStdString(message_)).arg(code_);
}

DatabaseSetAside::DatabaseSetAside(QString keptAs)
    : DatabaseException("The question database was not readable; it was kept as " + keptAs.toStdString() +
                        " and an empty one started"),
      keptAs_(std::move(keptAs))
{
}

std::optional<QString> DatabaseSetAside::userMessage() const
{
    return QStringLiteral(
        "فایل بسته‌های دانلودشده آسیب دیده بود و کنار گذاشته شد. "
        "لطفاً بسته‌هایتان را دوباره دانلود کنید.");
}

} // namespace zendor
