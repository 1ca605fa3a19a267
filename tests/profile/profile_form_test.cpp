/*
 * Checks the profile form's rules as plain functions on values, without widgets, a controller or a
 * server. profileFormProblem turns the typed texts into one message or none, and the e-mail and
 * national code checks behind it are also tried alone. profileFromForm lays the texts over the
 * shown profile, and isUnchanged compares the result with that profile to recognise a save with
 * nothing to do.
 */
#include "features/profile/presentation/profile_form.h"
#include "features/profile/presentation/profile_texts.h"

#include <gtest/gtest.h>

namespace zendor {
using namespace zendor::profile;
namespace {

// The two names are filled and the other three texts are empty, which is valid, so a test changes
// just the text it is about.
ProfileFormTexts validTexts()
{
    return {QStringLiteral("سارا"), QStringLiteral("رضایی"), QString(), QString(), QString()};
}

TEST(ProfileForm, NamesNeedTwoCharactersAndSayWhatIsWrong)
{
    const QString first = profile_texts::firstNameLead;
    const QString last = profile_texts::lastNameLead;
    const QString correctly = profile_texts::correctly;
    const QString enter = profile_texts::enterIt;
    // Length is counted after trimming: two spaces and one letter are too short, and three spaces
    // count as empty. An empty name gets the message without the "correctly" part, a name of one
    // letter gets it with that part.
    const struct {
        QString firstName;
        QString lastName;
        std::optional<QString> problem;
    } cases[] = {
        {QStringLiteral("س"), QStringLiteral("رضایی"), first + correctly + enter},
        {QString(), QStringLiteral("رضایی"), first + enter},
        {QStringLiteral("  س"), QStringLiteral("رضایی"), first + correctly + enter},
        {QStringLiteral("   "), QStringLiteral("رضایی"), first + enter},
        {QStringLiteral("سا"), QStringLiteral("ر"), last + correctly + enter},
        {QStringLiteral("سا"), QString(), last + enter},
        {QStringLiteral("سا"), QStringLiteral("رض"), std::nullopt},
    };
    for (const auto& c : cases) {
        ProfileFormTexts texts = validTexts();
        texts.firstName = c.firstName;
        texts.lastName = c.lastName;
        EXPECT_EQ(profileFormProblem(texts), c.problem) << c.firstName.toStdString() << "|" << c.lastName.toStdString();
    }
}

TEST(ProfileForm, TheEmailMatchesThePatternAsTyped)
{
    // The whole text has to match. The case with the line break matters because a $ anchor also
    // matches just before a final line break, so it would let that text through.
    const struct {
        QString email;
        bool valid;
    } cases[] = {
        {"a@b.ir", true},
        {"first.last+tag@sub.example.com", true},
        {"a`b@c.d", true},
        {"a@b.ir ", false}, // a trailing space, although the trimmed text matches
        {" a@b.ir", false},
        {"a@b.ir\n", false},
        {"a@-b.ir", false},
        {"ab.ir", false},
        {QStringLiteral("سارا@b.ir"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidEmail(c.email), c.valid) << c.email.toStdString();

    ProfileFormTexts texts = validTexts();
    // Trimming only decides whether there is an e-mail to check; the check itself sees the text as
    // typed, so the trailing space fails.
    texts.email = QStringLiteral("a@b.ir ");
    EXPECT_EQ(profileFormProblem(texts), profile_texts::invalidEmail);
    texts.email = QStringLiteral("   ");
    EXPECT_EQ(profileFormProblem(texts), std::nullopt); // empty once trimmed: not checked
}

TEST(ProfileForm, TheNationalCodeCarriesItsCheckDigit)
{
    // s weighs the first nine digits by 10 down to 2, and r is s modulo 11. The tenth digit has to
    // be r when r is below 2, otherwise 11 - r. For 123456789, s = 210 and r = 1, so a final 1
    // passes and a final 0 fails. Persian digits satisfy QChar::isDigit(), so that test alone
    // would not refuse them.
    const struct {
        QString code;
        bool valid;
    } cases[] = {
        {"0000000000", true}, // s = 0
        {"1234567891", true}, // s = 210, r = 1
        {"1234567890", false},
        {"1111111111", true}, // s = 54, r = 10, 11 - 10 = 1
        {"123456789", false}, // nine digits
        {QStringLiteral("۰۰۰۰۰۰۰۰۰۰"), false}, // Persian digits
        {" 000000000", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidNationalCode(c.code), c.valid) << c.code.toStdString();

    ProfileFormTexts texts = validTexts();
    texts.nationalCode = QStringLiteral("1234567890");
    EXPECT_EQ(profileFormProblem(texts), profile_texts::invalidNationalCode);
    texts.email = QStringLiteral("bad");
    EXPECT_EQ(profileFormProblem(texts), profile_texts::invalidEmail); // the e-mail is checked first
}

TEST(ProfileForm, ASaveWithoutChangesIsRecognisedOnlyOverAShownProfile)
{
    ProfileModel shown;
    shown.firstName = QStringLiteral("سارا");
    shown.lastName = QStringLiteral("رضایی");
    shown.gender = Gender::female;
    shown.cardNumber = QStringLiteral("6037");
    shown.profileImage = QStringLiteral("https://x/p.png");
    // The spaces around the first name are trimmed when the profile is built, and the empty texts
    // become unset fields, so the result equals the shown profile.
    const ProfileFormTexts texts{QStringLiteral(" سارا "), QStringLiteral("رضایی"), QString(), QString(), QString()};
    const ProfileModel built = profileFromForm(texts, shown);
    EXPECT_EQ(built.cardNumber, shown.cardNumber); // fields the form does not edit are not sent anyway
    EXPECT_TRUE(isUnchanged(built, shown, false));
    EXPECT_FALSE(isUnchanged(built, shown, true)); // after a pick or removal
    // With no shown profile there is nothing to compare with, so the save counts as a change.
    EXPECT_FALSE(isUnchanged(built, std::nullopt, false));

    ProfileModel withEmptyText = shown;
    // An optional holding empty text differs from an empty optional, so this counts as a change
    // although the user typed nothing.
    withEmptyText.address = QString(); // the server's "" against the form's none
    EXPECT_FALSE(isUnchanged(profileFromForm(texts, withEmptyText), withEmptyText, false));
}

TEST(ProfileForm, TheNameCardBreaksTheLineFromTwentyOneCharacters)
{
    // 12 + 9 letters make 21 and break the line; 12 + 8 make 20 and keep the space, which is not
    // counted.
    EXPECT_EQ(nameCardText(QString(12, u'ا'), QString(9, u'ب')), QString(12, u'ا') + u'\n' + QString(9, u'ب'));
    EXPECT_EQ(nameCardText(QString(12, u'ا'), QString(8, u'ب')), QString(12, u'ا') + u' ' + QString(8, u'ب'));
    // A missing first name still leaves the separating space in front.
    EXPECT_EQ(nameCardText(std::nullopt, QStringLiteral("رضایی")), QStringLiteral(" رضایی"));
}

} // namespace
} // namespace zendor
