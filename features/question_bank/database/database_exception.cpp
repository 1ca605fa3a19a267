/*
 * Gives the database exceptions their texts and tells a full disk from other SQLite failures.
 */
#include "features/question_bank/database/database_exception.h"

#include "core/os/os.h"

#include <sqlite3.h>

namespace zendor::question_bank {

bool DatabaseException::meansFullDisk() const noexcept
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 10,
    // which is SQLITE_IOERR.
    const int primary = code_ & 0xff;
    if (primary == SQLITE_FULL)
        return true;
    // An I/O error alone doesn't say why it happened; the errno decides.
    return primary == SQLITE_IOERR && os::meansStorageFull(systemError_);
}

QString DatabaseException::text() const
{
    return QStringLiteral("DatabaseException(message: %1, code: %2)").arg(QString::fromStdString(message_)).arg(code_);
}

UnreadableQuestionsException::UnreadableQuestionsException(qint64 count)
    : count_(count), what_(std::to_string(count) + " of the questions to store cannot be read; nothing was stored")
{
}

const char* UnreadableQuestionsException::what() const noexcept
{
    // Points into a member, so the pointer stays valid as long as the exception does.
    return what_.c_str();
}

QString UnreadableQuestionsException::text() const
{
    return QStringLiteral("UnreadableQuestionsException(count: %1)").arg(count_);
}

std::optional<QString> UnreadableQuestionsException::userMessage() const
{
    // Says in Persian that this many questions of the package are broken, that it wasn't saved and
    // that a copy already on the device is unchanged.
    return QStringLiteral(
               "%1 سوال این بسته خراب است و بسته ذخیره نشد. "
               "اگر نسخه‌ای از آن روی دستگاه بود، همان نسخه دست نخورده "
               "ماند.")
        .arg(count_);
}

} // namespace zendor::question_bank
