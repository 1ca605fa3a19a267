/*
 * Shows and saves the signed-in user's profile and serves the profile photo. A save comes as JSON
 * or as a multipart form, and jsonChange or formChange turns it into a ProfileChange holding only
 * what the request named, with an empty value for a text to be cleared. checkTexts then applies
 * one table of rules to either kind. services.profiles.update runs last, so one refused field
 * leaves the whole profile unchanged.
 */
#include "tools/devserver/api/api_families.h"

#include <algorithm>
#include <array>
#include <regex>
#include <utility>

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;
using status::notFound;

namespace {

// 5242880 bytes; a photo of exactly this size is still accepted.
constexpr std::size_t maximumPhotoBytes = 5 * 1024 * 1024;
constexpr const char* photoKey = "profile_image";
// Used for the address handed to clients and for the route that serves it, so the two stay in
// step.
constexpr const char* photoPath = "accounts/profile/photo/";

// The address photos are served from: this server's own.
std::string photoBase(const Services& services)
{
    return services.origin + apiBasePath + photoPath;
}

std::string phoneOf(Services& services, const Call& call)
{
    // A user without a phone on record gets an empty text, not an error.
    return services.accounts.phone(call.user()).value_or(std::string());
}

std::optional<std::string> checkedGender(const std::optional<std::string>& gender)
{
    static const std::vector<std::string> genders{"Male", "Female", "Other"};
    // An empty optional passes, as it stands for clearing the gender. A text has to match exactly,
    // so "male" is refused.
    if (gender && std::find(genders.begin(), genders.end(), *gender) == genders.end())
        throw ApiError(badRequest, texts::invalidGender, "gender");
    return gender;
}

RawContent checkedPhoto(const std::string& bytes)
{
    if (bytes.size() > maximumPhotoBytes)
        throw ApiError(badRequest, texts::photoTooLarge, photoKey);
    // The kind is told from the opening bytes, not from the file's name or declared type, and it
    // becomes the content type of the stored photo.
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return {bytes, "image/png"};
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return {bytes, "image/jpeg"};
    throw ApiError(badRequest, texts::photoNotAnImage, photoKey);
}

bool isEmail(const std::string& text)
{
    // Each part of the domain has to begin and end with a letter or digit: "a@b" passes, "a@-b"
    // and "a@b." do not. Being static, the pattern is compiled once.
    static const std::regex address("^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?"
                                    "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?)*$");
    return std::regex_match(text, address);
}

// Callers rely on the length being checked here, as they go on to index into the text.
bool isDigits(const std::string& text, std::size_t count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Ten digits, the last the check digit of the nine before it.
bool isNationalCode(const std::string& text)
{
    if (!isDigits(text, 10))
        return false;
    int sum = 0;
    // The weights run from 10 for the first digit down to 2 for the ninth: 123456789 sums to 210.
    for (std::size_t i = 0; i < 9; ++i)
        sum += (text[i] - '0') * static_cast<int>(10 - i);
    const int remainder = sum % 11;
    // 210 leaves 1 when divided by 11, and a remainder below 2 is itself the check digit, so
    // 1234567891 passes. From 2 on it is taken from 11: 000000001 sums to 2 and needs a 9. Without
    // the split, 0 and 1 would give 11 and 10, which are not single digits.
    return text[9] - '0' == (remainder < 2 ? remainder : 11 - remainder);
}

// What each text of a profile may hold: at most so many characters, and a form where it has one.
struct TextRule {
    // Names the field in the request, in ProfileChange::texts and in the error.
    const char* key;
    std::size_t longest;
    // Null where the length is the only limit.
    bool (*wellFormed)(const std::string&);
    // Null falls back to the general fieldHasWrongKind text.
    const char* malformedDetail;
};

// Names as long as the application lets one type them; an address as mail carries it.
constexpr std::array textRules{
    TextRule{"email", 254, isEmail, texts::invalidEmail},
    TextRule{"first_name", 200, nullptr, nullptr},
    TextRule{"last_name", 200, nullptr, nullptr},
    TextRule{"national_code", 10, isNationalCode, texts::invalidNationalCode},
    TextRule{"card_number", 16, [](const std::string& text) { return isDigits(text, 16); }, nullptr},
    TextRule{"address", 300, nullptr, nullptr},
    TextRule{"postal_code", 10, [](const std::string& text) { return isDigits(text, 10); }, nullptr},
    TextRule{"fixed_number", 11, [](const std::string& text) { return isDigits(text, 11) && text[0] == '0'; }, nullptr},
};

void checkTexts(const ProfileChange& change)
{
    for (const TextRule& rule : textRules) {
        const auto named = change.texts.find(rule.key);
        // Skips fields the request did not name and those it clears, so an email can be emptied
        // although "" is no address.
        if (named == change.texts.end() || !named->second)
            continue;
        const std::string& text = *named->second;
        // Length goes before form, so a card_number of 17 digits is reported as too long and one
        // of 15 as the wrong kind.
        if (characterCount(text) > rule.longest)
            throw ApiError(badRequest, texts::fieldTooLong(rule.key, rule.longest), rule.key);
        if (rule.wellFormed && !rule.wellFormed(text))
            throw ApiError(badRequest,
                           rule.malformedDetail ? std::string(rule.malformedDetail)
                                                : texts::fieldHasWrongKind(rule.key),
                           rule.key);
    }
}

// A named text: "" clears it as null does.
std::optional<std::string> clearedWhenEmpty(std::optional<std::string> text)
{
    return text && text->empty() ? std::nullopt : std::move(text);
}

// A JSON save: a named key is set (null or "" clears it); "profile_image": null removes the photo.
ProfileChange jsonChange(const Json& body)
{
    ProfileChange change;
    for (const std::string& key : Profiles::textKeys()) {
        // An absent key must stay out of the map, whereas a null one goes in as an empty value.
        if (body.contains(key))
            change.texts[key] = clearedWhenEmpty(optionalText(body, key));
    }
    if (body.contains("gender"))
        change.gender = checkedGender(optionalText(body, "gender"));
    if (body.contains(photoKey)) {
        // JSON can only remove the photo; a new one has to come as a file in a multipart save.
        if (!body[photoKey].is_null())
            throw ApiError(badRequest, texts::fieldHasWrongKind(photoKey), photoKey);
        change.removePhoto = true;
    }
    return change;
}

// A multipart save: text fields ("" clears one) and the photo as a file part.
ProfileChange formChange(const httplib::Request& request)
{
    ProfileChange change;
    for (const std::string& key : Profiles::textKeys()) {
        // httplib keeps plain text fields of a multipart body among the files too, hence has_file
        // for a text.
        if (request.has_file(key)) {
            const std::string value = request.get_file_value(key).content;
            change.texts[key] = clearedWhenEmpty(value);
        }
    }
    if (request.has_file("gender")) {
        const std::string value = request.get_file_value("gender").content;
        // A form cannot carry null, so an empty part means clearing. It has to become nullopt
        // before the check, which refuses "" as a gender.
        change.gender = checkedGender(value.empty() ? std::nullopt : std::optional(value));
    }
    if (request.has_file(photoKey)) {
        const httplib::MultipartFormData part = request.get_file_value(photoKey);
        // A part without a file name is a plain text field and not an upload.
        if (part.filename.empty())
            throw ApiError(badRequest, texts::fieldHasWrongKind(photoKey), photoKey);
        change.newPhoto = checkedPhoto(part.content);
    }
    return change;
}

Reply getProfile(Services& services, const Call& call)
{
    return ok(services.profiles.profile(call.user(), phoneOf(services, call), photoBase(services)));
}

Reply updateProfile(Services& services, const Call& call)
{
    // jsonObject is called only when the body is not multipart, as a form would not parse as JSON.
    ProfileChange change =
        call.request().is_multipart_form_data() ? formChange(call.request()) : jsonChange(call.jsonObject());
    checkTexts(change);
    return ok(services.profiles.update(call.user(), phoneOf(services, call), std::move(change), photoBase(services)));
}

// Only to its owner: the numbers are sequential, so anyone could walk them.
Reply servePhoto(Services& services, const Call& call)
{
    const std::optional<RawContent> photo = services.profiles.photo(call.pathId(), call.user());
    // The error does not say whether the photo is missing or belongs to someone else.
    if (!photo)
        throw ApiError(notFound, texts::notFound);
    // The image goes out through raw, with its own content type, instead of in the JSON that ok()
    // builds.
    Reply reply;
    reply.raw = *photo;
    return reply;
}

} // namespace

void registerProfileApi(Router& router, Services& services)
{
    router.add(Method::get, "accounts/profile/", Access::signedIn,
               [&services](const Call& call) { return getProfile(services, call); });
    router.add(Method::put, "accounts/profile/", Access::signedIn,
               [&services](const Call& call) { return updateProfile(services, call); });
    router.add(Method::get, std::string(photoPath) + "(\\d+)", Access::signedIn,
               [&services](const Call& call) { return servePhoto(services, call); });
}

} // namespace zendor::devserver
