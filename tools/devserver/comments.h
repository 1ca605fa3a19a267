#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/catalogue.h"
#include "tools/devserver/json.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

struct NewComment {
    UserId user = 0;
    std::int64_t package = 0;
    std::string body;
    std::optional<double> starRate;
};

// Package comments: the seeded ones are listed newest first; new ones wait for approval and
// are not listed, but their rating becomes the user's rating of the package.
class Comments {
public:
    // seedComments: the comments in the client's shape, each with "id", "quiz_package" and
    // "created"; throws SeedError.
    Comments(const Json& seedComments, const Catalogue& catalogue);

    // The package's listed comments, newest first.
    std::vector<Json> listed(std::int64_t package) const;
    void add(NewComment comment);
    std::optional<double> userStarRate(UserId user, std::int64_t package) const;

private:
    mutable std::mutex mutex_;
    std::map<std::int64_t, std::vector<Json>> listed_; // per package, newest first
    std::vector<NewComment> waiting_;
    std::map<std::pair<UserId, std::int64_t>, std::optional<double>> starRates_;
};

} // namespace zendor::devserver
