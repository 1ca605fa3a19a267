#pragma once

#include "core/base/model/enum.h"

#include <QString>

#include <optional>

namespace zendor::profile {

enum class Gender { male, female, other };
ZENDOR_ENUM(Gender, male, female, other)

// "Male", "Female", "Other".
QString genderWireName(Gender gender);
// None for any other text.
std::optional<Gender> genderFromWireName(const QString& wireName);

} // namespace zendor::profile
