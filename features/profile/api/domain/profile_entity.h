#pragma once

#include "features/profile/api/domain/gender.h"

#include <QString>

#include <optional>

namespace zendor::profile {

// The profile as repositories give it. A plain record: the controller replaces the photo of a
// loaded one in place.
struct ProfileEntity {
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<Gender> gender;
    std::optional<QString> nationalCode;
    std::optional<QString> cardNumber;
    // A remote URL, or a local file while a picked photo waits to be uploaded.
    std::optional<QString> profileImage;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> fixedNumber;
};

} // namespace zendor::profile
