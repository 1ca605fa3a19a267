/*
 * Maps genders to their wire names and back through one table, so both directions agree.
 */
#include "features/profile/api/domain/gender.h"

#include <array>
#include <utility>

namespace zendor::profile {
namespace {

const std::array<std::pair<Gender, QLatin1String>, 3>& wireNames()
{
    static const std::array<std::pair<Gender, QLatin1String>, 3> table{{
        {Gender::male, QLatin1String("Male")},
        {Gender::female, QLatin1String("Female")},
        {Gender::other, QLatin1String("Other")},
    }};
    return table;
}

} // namespace

QString genderWireName(Gender gender)
{
    // A linear search is enough for three rows.
    for (const auto& [value, name] : wireNames()) {
        if (value == gender)
            return name;
    }
    // Reached only by a value with no row, such as an enumerator added without extending the
    // table.
    return {};
}

std::optional<Gender> genderFromWireName(const QString& wireName)
{
    for (const auto& [value, name] : wireNames()) {
        // The comparison is case-sensitive: "Male" matches, "male" gives none.
        if (wireName == name)
            return value;
    }
    return std::nullopt;
}

} // namespace zendor::profile
