/*
 * Supplies the base failure's defaults: a fixed name, no user message, and a clone that copies
 * only the AppException part.
 */
#include "core/base/app_exception.h"

namespace zendor {

const char* AppException::what() const noexcept
{
    return "AppException";
}

QString AppException::text() const
{
    return QStringLiteral("AppException");
}

AppExceptionPtr AppException::clone() const
{
    return std::make_shared<const AppException>(*this);
}

std::optional<QString> AppException::userMessage() const
{
    return std::nullopt;
}

} // namespace zendor
