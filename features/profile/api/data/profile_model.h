#pragma once

#include "core/base/json.h"
#include "core/base/model/record.h"
#include "features/profile/api/domain/gender.h"
#include "features/profile/api/domain/profile_entity.h"

#include <QString>

#include <optional>

namespace zendor::profile {

// The profile as the server sends and takes it.
struct ProfileModel {
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<Gender> gender;
    std::optional<QString> nationalCode;
    std::optional<QString> cardNumber;
    std::optional<QString> profileImage;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> fixedNumber;
    ZENDOR_RECORD(ProfileModel, phone, email, firstName, lastName, gender, nationalCode, cardNumber, profileImage,
                  address, postalCode, fixedNumber)

    // Strict about kinds; a gender other than "Male", "Female" and "Other" throws json::KindError.
    static ProfileModel fromJson(const Json& json);
    // All eleven keys in order, nulls included.
    Json toJson() const;
};

// The first name, one space, the last name (an absent name is empty).
QString fullName(const ProfileModel& profile);

ProfileEntity toProfileEntity(const ProfileModel& model);
ProfileModel toProfileModel(const ProfileEntity& entity);

} // namespace zendor::profile
