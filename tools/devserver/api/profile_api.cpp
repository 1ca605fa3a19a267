#include "tools/devserver/api/api_families.h"

#include <algorithm>

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;
using status::notFound;

namespace {

constexpr std::size_t maximumPhotoBytes = 5 * 1024 * 1024;
constexpr const char* photoKey = "profile_image";
constexpr const char* photoPath = "accounts/profile/photo/";

// The address photos are served from: this server's own.
std::string photoBase(const Services& services)
{
    return services.origin + apiBasePath + photoPath;
}

std::string phoneOf(Services& services, const Call& call)
{
    return services.accounts.phone(call.user()).value_or(std::string());
}

std::optional<std::string> checkedGender(const std::optional<std::string>& gender)
{
    static const std::vector<std::string> genders{"Male", "Female", "Other"};
    if (gender && std::find(genders.begin(), genders.end(), *gender) == genders.end())
        throw ApiError(badRequest, texts::invalidGender, "gender");
    return gender;
}

RawContent checkedPhoto(const std::string& bytes)
{
    if (bytes.size() > maximumPhotoBytes)
        throw ApiError(badRequest, texts::photoTooLarge, photoKey);
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return {bytes, "image/png"};
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return {bytes, "image/jpeg"};
    throw ApiError(badRequest, texts::photoNotAnImage, photoKey);
}

// A JSON save: a named key is set (null clears it); "profile_image": null removes the photo.
ProfileChange jsonChange(const Json& body)
{
    ProfileChange change;
    for (const std::string& key : Profiles::textKeys()) {
        if (body.contains(key))
            change.texts[key] = optionalText(body, key);
    }
    if (body.contains("gender"))
        change.gender = checkedGender(optionalText(body, "gender"));
    if (body.contains(photoKey)) {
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
        if (request.has_file(key)) {
            const std::string value = request.get_file_value(key).content;
            change.texts[key] = value.empty() ? std::nullopt : std::optional(value);
        }
    }
    if (request.has_file("gender")) {
        const std::string value = request.get_file_value("gender").content;
        change.gender = checkedGender(value.empty() ? std::nullopt : std::optional(value));
    }
    if (request.has_file(photoKey)) {
        const httplib::MultipartFormData part = request.get_file_value(photoKey);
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
    ProfileChange change =
        call.request().is_multipart_form_data() ? formChange(call.request()) : jsonChange(call.jsonObject());
    return ok(services.profiles.update(call.user(), phoneOf(services, call), std::move(change), photoBase(services)));
}

// Open, as the client's picture cache sends no token.
Reply servePhoto(Services& services, const Call& call)
{
    const std::optional<RawContent> photo = services.profiles.photo(call.pathId());
    if (!photo)
        throw ApiError(notFound, texts::notFound);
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
    router.add(Method::get, std::string(photoPath) + "(\\d+)", Access::open,
               [&services](const Call& call) { return servePhoto(services, call); });
}

} // namespace zendor::devserver
