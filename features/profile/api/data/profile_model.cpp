/*
 * Converts the profile between three shapes: JSON, ProfileModel and ProfileEntity. Reading checks
 * kinds and throws at the first field that does not fit, so a caller gets a whole model or none.
 * Writing emits the same keys that reading looks up, which lets a stored copy be read back.
 */
#include "features/profile/api/data/profile_model.h"

#include "core/base/model/json_form.h"

namespace zendor::profile {
namespace {

constexpr std::string_view kGenderKey = "gender";

// No text gives no gender, but text outside the known names throws, so an unknown value is not
// mistaken for an unset one.
std::optional<Gender> readGender(const Json& json)
{
    const std::optional<QString> text = json::readField<std::optional<QString>>(json, kGenderKey);
    if (!text)
        return std::nullopt;
    const std::optional<Gender> gender = genderFromWireName(*text);
    if (!gender)
        throw json::KindError(kGenderKey, "one of Male, Female, Other");
    return gender;
}

std::optional<QString> text(const Json& json, std::string_view key)
{
    return json::readField<std::optional<QString>>(json, key);
}

} // namespace

ProfileModel ProfileModel::fromJson(const Json& json)
{
    // Checked first so that an array or a plain value is reported as a wrong kind of profile, not
    // as a problem with one field.
    if (!json.is_object())
        throw json::KindError("ProfileModel", "an object");
    ProfileModel model;
    model.phone = text(json, "phone");
    model.email = text(json, "email");
    model.firstName = text(json, "first_name");
    model.lastName = text(json, "last_name");
    model.gender = readGender(json);
    model.nationalCode = text(json, "national_code");
    model.cardNumber = text(json, "card_number");
    model.profileImage = text(json, "profile_image");
    model.address = text(json, "address");
    model.postalCode = text(json, "postal_code");
    model.fixedNumber = text(json, "fixed_number");
    return model;
}

// The key strings are spelled separately here and in fromJson; a key changed in only one of them
// would lose that field on a round trip.
Json ProfileModel::toJson() const
{
    Json json = Json::object();
    json["phone"] = json::writeValue(phone);
    json["email"] = json::writeValue(email);
    json["first_name"] = json::writeValue(firstName);
    json["last_name"] = json::writeValue(lastName);
    // An unset gender is written as an explicit null, keeping the key present.
    json["gender"] = gender ? json::fromString(genderWireName(*gender)) : Json(nullptr);
    json["national_code"] = json::writeValue(nationalCode);
    json["card_number"] = json::writeValue(cardNumber);
    json["profile_image"] = json::writeValue(profileImage);
    json["address"] = json::writeValue(address);
    json["postal_code"] = json::writeValue(postalCode);
    json["fixed_number"] = json::writeValue(fixedNumber);
    return json;
}

QString fullName(const ProfileModel& profile)
{
    // The space is added even when a name is absent: "Sara" with no last name gives "Sara ", and
    // two absent names give " ", which is not empty.
    return profile.firstName.value_or(QString()) + QLatin1Char(' ') + profile.lastName.value_or(QString());
}

ProfileEntity toProfileEntity(const ProfileModel& model)
{
    // Filled by position, so the order must match the members of ProfileEntity. Nearly all are
    // optional strings, and swapping two of those would still compile.
    return {model.phone,   model.email,        model.firstName,  model.lastName,
            model.gender,  model.nationalCode, model.cardNumber, model.profileImage,
            model.address, model.postalCode,   model.fixedNumber};
}

ProfileModel toProfileModel(const ProfileEntity& entity)
{
    ProfileModel model;
    model.phone = entity.phone;
    model.email = entity.email;
    model.firstName = entity.firstName;
    model.lastName = entity.lastName;
    model.gender = entity.gender;
    model.nationalCode = entity.nationalCode;
    model.cardNumber = entity.cardNumber;
    model.profileImage = entity.profileImage;
    model.address = entity.address;
    model.postalCode = entity.postalCode;
    model.fixedNumber = entity.fixedNumber;
    return model;
}

} // namespace zendor::profile
