/*
 * Keeps package comments and user ratings in memory. The constructor checks the seeded comments,
 * groups them by package and sorts each group once; add never touches those lists. The other
 * methods lock mutex_, which the constructor can do without because no other thread has the object
 * yet.
 */
#include "tools/devserver/comments.h"

#include <algorithm>

#include "tools/devserver/seed.h"

namespace zendor::devserver {
namespace {

[[noreturn]] void failCommentSeed(const std::string& problem)
{
    throw SeedError("seed: comments " + problem);
}

} // namespace

Comments::Comments(const Json& seedComments, const Catalogue& catalogue)
{
    if (!seedComments.is_array())
        failCommentSeed("must be a list");
    for (const Json& comment : seedComments) {
        // A missing key is read as null and so fails its type test with a seed error. is_object
        // comes first, since value() throws on anything else.
        if (!comment.is_object() || !comment.value("id", Json()).is_number_integer() ||
            !comment.value("quiz_package", Json()).is_number_integer() || !comment.value("created", Json()).is_string())
            failCommentSeed("needs an id, a quiz_package and a created text for each entry");
        const std::int64_t package = comment["quiz_package"].get<std::int64_t>();
        if (catalogue.package(package) == nullptr)
            failCommentSeed("names an unknown package " + std::to_string(package));
        listed_[package].push_back(comment);
    }
    // ISO texts of one form sort as their instants do.
    for (auto& [package, list] : listed_)
        std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
            // Greater-than puts the newest first, and the stable sort keeps seed order among equal
            // times.
            return a["created"].get<std::string>() > b["created"].get<std::string>();
        });
}

std::vector<Json> Comments::listed(std::int64_t package) const
{
    const std::lock_guard lock(mutex_);
    const auto found = listed_.find(package);
    // Returns a copy, which the caller can use after the lock is gone.
    return found == listed_.end() ? std::vector<Json>() : found->second;
}

void Comments::add(NewComment comment)
{
    const std::lock_guard lock(mutex_);
    // Read before the next line moves the comment away.
    starRates_[{comment.user, comment.package}] = comment.starRate;
    waiting_.push_back(std::move(comment));
}

std::optional<double> Comments::userStarRate(UserId user, std::int64_t package) const
{
    const std::lock_guard lock(mutex_);
    const auto found = starRates_.find({user, package});
    // No comment and a comment without a rating both give an empty result.
    return found == starRates_.end() ? std::nullopt : found->second;
}

} // namespace zendor::devserver
