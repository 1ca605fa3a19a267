/*
 * Checks the form's texts and builds the profile to save from them, without touching widgets or
 * state. A save first asks profileFormProblem, then builds the model with profileFromForm and
 * compares it with the shown one in isUnchanged. E-mail and national code are checked as typed,
 * while the built model holds trimmed texts.
 */
#include "features/profile/presentation/profile_form.h"

#include "features/profile/presentation/profile_texts.h"

#include <QRegularExpression>

namespace zendor::profile {
namespace {

constexpr qsizetype kMinimumNameLength = 2;
constexpr qsizetype kNationalCodeLength = 10;
constexpr qsizetype kNameCardLineBreakLength = 21;

std::optional<QString> nameProblem(const QString& typed, const QString& lead)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.size() >= kMinimumNameLength)
        return std::nullopt;
    // Blank text gives the lead and enterIt; a single character also gets correctly in between.
    return lead + (trimmed.isEmpty() ? QString() : profile_texts::correctly) + profile_texts::enterIt;
}

std::optional<QString> trimmedOrNone(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

bool isValidEmail(const QString& email)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?"
                       "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?)*$"));
    // "$" would also match before a final line break; the whole text must match.
    const QRegularExpressionMatch match = pattern.match(email);
    return match.hasMatch() && match.capturedLength() == email.size();
}

bool isValidNationalCode(const QString& code)
{
    if (code.trimmed().isEmpty() || code.size() != kNationalCodeLength)
        return false;
    int digits[kNationalCodeLength];
    for (qsizetype i = 0; i < kNationalCodeLength; ++i) {
        const QChar c = code.at(i);
        // Only 0 to 9: digits of other scripts would give wrong values in the subtraction below.
        if (c < u'0' || c > u'9')
            return false;
        digits[i] = c.unicode() - u'0';
    }
    // The first nine digits weigh 10 down to 2. For 1234567891 the sum is 210 and the remainder 1,
    // which is the last digit itself; for 1000000001 the sum is 10, the remainder 10 and the last
    // digit 11 - 10 = 1.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += digits[i] * (10 - i);
    const int remainder = sum % 11;
    return digits[9] == (remainder < 2 ? remainder : 11 - remainder);
}

std::optional<QString> profileFormProblem(const ProfileFormTexts& texts)
{
    if (auto problem = nameProblem(texts.firstName, profile_texts::firstNameLead))
        return problem;
    if (auto problem = nameProblem(texts.lastName, profile_texts::lastNameLead))
        return problem;
    if (!texts.email.trimmed().isEmpty() && !isValidEmail(texts.email))
        return profile_texts::invalidEmail;
    if (!texts.nationalCode.trimmed().isEmpty() && !isValidNationalCode(texts.nationalCode))
        return profile_texts::invalidNationalCode;
    return std::nullopt;
}

ProfileModel profileFromForm(const ProfileFormTexts& texts, const std::optional<ProfileModel>& shown)
{
    // Starting from the shown profile keeps what the form does not edit, such as the phone and the
    // photo.
    ProfileModel profile = shown.value_or(ProfileModel{});
    profile.firstName = trimmedOrNone(texts.firstName);
    profile.lastName = trimmedOrNone(texts.lastName);
    profile.email = trimmedOrNone(texts.email);
    profile.nationalCode = trimmedOrNone(texts.nationalCode);
    profile.address = trimmedOrNone(texts.address);
    return profile;
}

bool isUnchanged(const ProfileModel& built, const std::optional<ProfileModel>& shown, bool photoChanged)
{
    // The photo needs its own flag: a removal has already cleared it in the shown profile, so
    // comparing profileImage would find no difference.
    if (!shown || photoChanged)
        return false;
    return built.firstName == shown->firstName && built.lastName == shown->lastName && built.email == shown->email &&
           built.nationalCode == shown->nationalCode && built.address == shown->address &&
           built.profileImage == shown->profileImage;
}

QString nameCardText(const std::optional<QString>& firstName, const std::optional<QString>& lastName)
{
    const QString first = firstName.value_or(QString());
    const QString last = lastName.value_or(QString());
    // Names of 10 and 10 characters share a line; 10 and 11 make 21 and break. The separator
    // itself is not counted.
    const QChar separator = first.size() + last.size() < kNameCardLineBreakLength ? u' ' : u'\n';
    return first + separator + last;
}

} // namespace zendor::profile
