#include "features/question_bank/database/database_exception.h"

namespace zendor {

QString DatabaseException::text() const
{
    return QStringLiteral("DatabaseException(message: %1, code: %2)").arg(QString::fromStdString(message_)).arg(code_);
}

} // namespace zendor
