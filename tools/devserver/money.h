#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/devserver/json.h"

namespace zendor::devserver {

// Money is kept in whole toman: a sum of prices stays exact, where binary fractions of a
// thousand would not (11.245 + 7.811 + 5.944 is not 25 in doubles).
using Toman = std::int64_t;

// The API and the seed count in thousands of toman. None for a value that is not finite or lies
// beyond any amount the store handles.
std::optional<Toman> tomanFromThousands(double thousands);

// The API's form of an amount: thousands of toman, as a real.
Json thousandsOfToman(Toman amount);

// "45,000": whole toman with a comma every three digits.
std::string groupedToman(Toman amount);

} // namespace zendor::devserver
