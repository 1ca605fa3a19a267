#include "tools/devserver/money.h"

#include <cmath>

namespace zendor::devserver {
namespace {

// A thousand billion toman; far beyond any price, and far inside a 64-bit count.
constexpr double largestThousands = 1e12;

} // namespace

std::optional<Toman> tomanFromThousands(double thousands)
{
    if (!std::isfinite(thousands) || std::fabs(thousands) > largestThousands)
        return std::nullopt;
    return std::llround(thousands * 1000);
}

Json thousandsOfToman(Toman amount)
{
    return Json(static_cast<double>(amount) / 1000);
}

std::string groupedToman(Toman amount)
{
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return amount < 0 ? "-" + digits : digits;
}

} // namespace zendor::devserver
