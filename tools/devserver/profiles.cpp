/*
 * Keeps user profiles and their photos in memory, filled from the seed and then changed by
 * updates. Each profile is a JSON object holding the full set of keys, while the photo bytes lie
 * in a separate map under a running number that the profile refers to. `answer` turns that number
 * into a link each time a profile is sent, so no link is stored. The public calls that read or
 * change profiles hold `mutex_` throughout; the private helpers take no lock.
 */
#include "tools/devserver/profiles.h"

#include <algorithm>

#include <openssl/evp.h>

namespace zendor::devserver {
namespace {

// The JSON type keeps insertion order, so this is also the order of keys in the answers.
const std::vector<std::string> kAllKeys{"phone",   "email",         "first_name",  "last_name",
                                        "gender",  "national_code", "card_number", "profile_image",
                                        "address", "postal_code",   "fixed_number"};

[[noreturn]] void failProfileSeed(const std::string& problem)
{
    throw SeedError("seed: profiles " + problem);
}

// Unset keys are present as null rather than left out, so an answer has the same keys for every
// user.
Json emptyProfile(const std::string& phone)
{
    Json profile = Json::object();
    for (const std::string& key : kAllKeys)
        profile[key] = nullptr;
    profile["phone"] = phone;
    return profile;
}

// The decoder writes three bytes for every four characters, so a buffer as long as the text is
// enough. "QQ==" decodes to length 3, and its padding of 2 leaves the single byte "A".
std::string decodeBase64(const std::string& text)
{
    std::string bytes(text.size(), '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (length < 0)
        failProfileSeed("holds a photo that is not base64");
    // The block decoder counts the padding as zero bytes.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(std::size_t(length) - padding);
    return bytes;
}

} // namespace

// Leaves out phone, gender and profile_image, which are each set by code of their own.
const std::vector<std::string>& Profiles::textKeys()
{
    static const std::vector<std::string> keys{"email",       "first_name", "last_name",   "national_code",
                                               "card_number", "address",    "postal_code", "fixed_number"};
    return keys;
}

// An entry that breaks a rule throws SeedError and no object comes to exist. Users without an
// entry are fine: they get an empty profile when first read or updated.
Profiles::Profiles(const std::vector<SeedUser>& users, const Json& seedProfiles)
{
    if (!seedProfiles.is_array())
        failProfileSeed("must be a list");
    for (const Json& item : seedProfiles) {
        const auto user = item.find("user_id");
        if (!item.is_object() || user == item.end() || !user->is_number_integer())
            failProfileSeed("needs a user_id for each entry");
        const auto seedUser = std::find_if(users.begin(), users.end(),
                                           [&](const SeedUser& u) { return u.id == user->get<std::int64_t>(); });
        if (seedUser == users.end())
            failProfileSeed("names an unknown user");
        // The account's names go in first, so the entry's own first_name and last_name win when
        // they are texts; values of another kind are skipped.
        Stored stored{emptyProfile(seedUser->phone), std::nullopt};
        stored.fields["first_name"] = seedUser->firstName;
        stored.fields["last_name"] = seedUser->lastName;
        for (const std::string& key : textKeys()) {
            if (const auto value = item.find(key); value != item.end() && value->is_string())
                stored.fields[key] = *value;
        }
        if (const auto gender = item.find("gender"); gender != item.end())
            stored.fields["gender"] = *gender;
        if (const auto photo = item.find("photo_png_base64"); photo != item.end()) {
            if (!photo->is_string())
                failProfileSeed("holds a photo that is not a text");
            photos_.emplace(nextPhoto_, RawContent{decodeBase64(photo->get<std::string>()), "image/png"});
            stored.photo = nextPhoto_++;
        }
        // emplace keeps the first profile when a user_id appears twice.
        profiles_.emplace(seedUser->id, std::move(stored));
    }
}

// Call it with `mutex_` held, as `update` does. The phone is used only when the entry is created;
// an existing profile keeps the one it has.
Profiles::Stored& Profiles::storedFor(UserId user, const std::string& phone)
{
    const auto [at, added] = profiles_.try_emplace(user, Stored{emptyProfile(phone), std::nullopt});
    return at->second;
}

// The number is appended directly, so photoBase must bring its own separator: "photos/" and 7 give
// "photos/7".
Json Profiles::answer(const Stored& stored, const std::string& photoBase) const
{
    Json profile = stored.fields;
    profile["profile_image"] = stored.photo ? Json(photoBase + std::to_string(*stored.photo)) : Json(nullptr);
    return profile;
}

// For a user with no entry a blank profile is built just for the answer; nothing is stored.
Json Profiles::profile(UserId user, const std::string& phone, const std::string& photoBase) const
{
    const std::lock_guard lock(mutex_);
    const auto found = profiles_.find(user);
    return found == profiles_.end() ? answer(Stored{emptyProfile(phone), std::nullopt}, photoBase)
                                    : answer(found->second, photoBase);
}

// Keys missing from `change` keep their value, and a text given without a value becomes null.
Json Profiles::update(UserId user, const std::string& phone, ProfileChange change, const std::string& photoBase)
{
    const std::lock_guard lock(mutex_);
    Stored& stored = storedFor(user, phone);
    for (const auto& [key, value] : change.texts)
        stored.fields[key] = value ? Json(*value) : Json(nullptr);
    // Two levels of optional: an empty outer one leaves the gender alone, an empty inner one
    // clears it to null.
    if (change.gender)
        stored.fields["gender"] = *change.gender ? Json(**change.gender) : Json(nullptr);
    // The old photo goes before a new one is stored, so a user has at most one. If photo 3 is
    // replaced while nextPhoto_ is 5, 3 is erased, the new one becomes 5 and its link changes with
    // it.
    if (change.removePhoto || change.newPhoto) {
        if (stored.photo)
            photos_.erase(*stored.photo);
        stored.photo.reset();
    }
    if (change.newPhoto) {
        photos_.emplace(nextPhoto_, std::move(*change.newPhoto));
        stored.photo = nextPhoto_++;
    }
    return answer(stored, photoBase);
}

// Gives the photo only if it is the owner's current one; an unset photo compares unequal to every
// id. The content is returned as a copy, so it stays valid after the lock is released and the
// photo replaced.
std::optional<RawContent> Profiles::photo(std::int64_t id, UserId owner) const
{
    const std::lock_guard lock(mutex_);
    const auto profile = profiles_.find(owner);
    if (profile == profiles_.end() || profile->second.photo != id)
        return std::nullopt;
    const auto found = photos_.find(id);
    if (found == photos_.end())
        return std::nullopt;
    return found->second;
}

} // namespace zendor::devserver
