#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/devserver/envelope.h"
#include "tools/devserver/json.h"
#include "tools/devserver/seed.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// What a profile save carries: the text keys it names (none clears one), the gender when
// named, and a photo change.
struct ProfileChange {
    std::map<std::string, std::optional<std::string>> texts;
    std::optional<std::optional<std::string>> gender;
    bool removePhoto = false;
    std::optional<RawContent> newPhoto;
};

// The users' profiles and their photos. A user without a profile yet has only the phone.
// Every operation is atomic, since the server answers on several threads.
class Profiles {
public:
    // The text keys a save may set (the phone is the account's and is not one of them).
    static const std::vector<std::string>& textKeys();

    // seedProfiles: [{"user_id", the text keys, "gender", "photo_png_base64"}]; throws SeedError.
    Profiles(const std::vector<SeedUser>& users, const Json& seedProfiles);

    // The profile in the client's shape; its photo's URL starts with photoBase.
    Json profile(UserId user, const std::string& phone, const std::string& photoBase) const;
    Json update(UserId user, const std::string& phone, ProfileChange change, const std::string& photoBase);
    // The photo `id` when it is `owner`'s current one; none otherwise, whoever else asks.
    std::optional<RawContent> photo(std::int64_t id, UserId owner) const;

private:
    struct Stored {
        Json fields = Json::object();
        std::optional<std::int64_t> photo;
    };

    Stored& storedFor(UserId user, const std::string& phone);
    Json answer(const Stored& stored, const std::string& photoBase) const;

    mutable std::mutex mutex_;
    std::unordered_map<UserId, Stored> profiles_;
    std::unordered_map<std::int64_t, RawContent> photos_;
    std::int64_t nextPhoto_ = 1;
};

} // namespace zendor::devserver
