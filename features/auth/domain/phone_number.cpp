/*
 * Checks a typed phone number and code, and converts the number to the form the server receives.
 */
#include "features/auth/domain/phone_number.h"

#include <QRegularExpression>

namespace zendor::auth {

bool isValidPhoneNumber(const QString& phone)
{
    static const QRegularExpression pattern(QStringLiteral("^09\\d{2}\\s*?\\d{3}\\s*?\\d{4}$"));
    return !phone.trimmed().isEmpty() && phone.size() >= kPhoneNumberMaxLength && pattern.match(phone).hasMatch();
}

QString internationalPhoneNumber(const QString& phone)
{
    // Drops one character whatever it is, so convert only once: 09123456789 gives 989123456789,
    // and a second pass would give 9889123456789.
    return QStringLiteral("98") + phone.mid(1);
}

bool isValidVerificationCode(const QString& code)
{
    return code.trimmed().size() == kVerificationCodeLength;
}

} // namespace zendor::auth
