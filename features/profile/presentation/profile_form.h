#pragma once

#include "features/profile/api/data/profile_model.h"

#include <QString>

#include <optional>

namespace zendor::profile {

// The five texts the profile form edits, as typed.
struct ProfileFormTexts {
    QString firstName;
    QString lastName;
    QString email;
    QString nationalCode;
    QString address;
};

// The first failing check's text, in the form's order (first name, last name, e-mail,
// national code); none when the form may be saved.
std::optional<QString> profileFormProblem(const ProfileFormTexts& texts);

// The ten-digit national code with its check digit; the text is taken as typed.
bool isValidNationalCode(const QString& code);
// The whole text, as typed, against the e-mail pattern.
bool isValidEmail(const QString& email);

// What a save sends: the trimmed texts (none where empty) over the shown profile.
ProfileModel profileFromForm(const ProfileFormTexts& texts, const std::optional<ProfileModel>& shown);

// Whether a save changes nothing: the five texts and the photo equal the shown profile's. Never
// true without a shown profile, or after a pick or removal.
bool isUnchanged(const ProfileModel& built, const std::optional<ProfileModel>& shown, bool photoChanged);

// The name card's text: the names joined by a space, or by a line break from 21 characters.
QString nameCardText(const std::optional<QString>& firstName, const std::optional<QString>& lastName);

} // namespace zendor::profile
