/*
 * Turns a profile update into a request body. profileUpdateBody chooses the format: a local photo
 * needs a multipart form, all else goes as JSON; both builders walk one table of text fields and
 * write just those the update names.
 */
#include "features/profile/data/profile_update_body.h"

#include <algorithm>
#include <utility>

namespace zendor::profile {
namespace {

struct TextField {
    ProfileField field;
    const char* key;
    std::optional<QString> ProfileEntity::*member;
};

constexpr std::array kTextFields{
    TextField{ProfileField::email, "email", &ProfileEntity::email},
    TextField{ProfileField::firstName, "first_name", &ProfileEntity::firstName},
    TextField{ProfileField::lastName, "last_name", &ProfileEntity::lastName},
    TextField{ProfileField::nationalCode, "national_code", &ProfileEntity::nationalCode},
    TextField{ProfileField::address, "address", &ProfileEntity::address},
};

constexpr const char* kPhotoKey = "profile_image";

bool sends(const ProfileUpdate& update, ProfileField field)
{
    return std::ranges::find(update.fields, field) != update.fields.end();
}

bool isLocalFile(const std::optional<QString>& photo)
{
    // Anything not starting with "http" counts as a file on the device; no photo at all does not,
    // so a removal goes as JSON.
    return photo && !photo->startsWith(QLatin1String("http"));
}

FormData formBody(const ProfileUpdate& update)
{
    FormData form;
    for (const TextField& text : kTextFields) {
        if (sends(update, text.field))
            form.fields.emplace_back(QString::fromLatin1(text.key),
                                     json::fromString((update.profile.*text.member).value_or(QString())));
    }
    // Dereferenced without a check: profileUpdateBody comes here only with a photo set.
    form.fields.emplace_back(QString::fromLatin1(kPhotoKey), FormFile{*update.profile.profileImage});
    return form;
}

Json jsonBody(const ProfileUpdate& update)
{
    Json body = Json::object();
    for (const TextField& text : kTextFields) {
        // For example, a named email without a value becomes "email": null, while an unnamed one
        // leaves no key.
        if (sends(update, text.field))
            body[text.key] = json::fromOptional(update.profile.*text.member);
    }
    if (sends(update, ProfileField::profileImage) && !update.profile.profileImage)
        body[kPhotoKey] = nullptr;
    return body;
}

} // namespace

RequestData profileUpdateBody(const ProfileUpdate& update)
{
    if (sends(update, ProfileField::profileImage) && isLocalFile(update.profile.profileImage))
        return formBody(update);
    return jsonBody(update);
}

} // namespace zendor::profile
