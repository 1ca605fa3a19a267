#include "core/utils/money.h"

#include "core/base/json.h"

#include <cmath>

namespace zendor {

qint64 tomanFromApiAmount(double thousandsOfToman)
{
    const double toman = thousandsOfToman * 1000.0;
    // 2^63 is exact as a double; llround past it overflows to the lowest qint64.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(toman) || toman >= limit || toman < -limit)
        throw json::KindError("amount", "an amount of money in range");
    return std::llround(toman);
}

std::optional<qint64> tomanFromApiAmount(const std::optional<double>& thousandsOfToman)
{
    if (!thousandsOfToman)
        return std::nullopt;
    return tomanFromApiAmount(*thousandsOfToman);
}

double apiAmountFromToman(qint64 toman)
{
    return static_cast<double>(toman) / 1000.0;
}

QString formatPrice(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return {};
    // Rounded as a double: a whole integer type overflows past 9.2e18.
    const double whole = std::round(*value);
    const QString digits = QString::number(std::fabs(whole), 'f', 0);
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return whole < 0 ? QLatin1Char('-') + grouped : grouped;
}

} // namespace zendor
