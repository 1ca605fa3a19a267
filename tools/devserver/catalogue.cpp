/*
 * Answers lookups over the seeded packages and categories and turns them into the JSON the API
 * lists. The two maps are filled once by the constructor and only read afterwards, so the pointers
 * handed out stay good for as long as the Catalogue lives. The maps have no order of their own, so
 * the list queries collect their matches and then sort them by id. Walks up the category tree use
 * at(), so each parent id has to name a stored category.
 */
#include "tools/devserver/catalogue.h"
#include "tools/devserver/text_search.h"

#include <algorithm>
#include <utility>

namespace zendor::devserver {
namespace {

// A missing text becomes an explicit null, so the key still appears in the answer.
Json orNull(const std::optional<std::string>& text)
{
    return text ? Json(*text) : Json(nullptr);
}

} // namespace

Catalogue::Catalogue(std::vector<SeedCategory> categories, std::vector<SeedPackage> packages)
{
    // emplace keeps the first entry under an id; a later one with the same id is dropped without
    // an error.
    for (SeedCategory& category : categories)
        categories_.emplace(category.id, std::move(category));
    for (SeedPackage& package : packages)
        packages_.emplace(package.id, std::move(package));
}

const SeedPackage* Catalogue::package(std::int64_t id) const
{
    // An unknown id is an ordinary result here, told by nullptr, while the at() lookups in this
    // class throw std::out_of_range.
    const auto found = packages_.find(id);
    return found == packages_.end() ? nullptr : &found->second;
}

bool Catalogue::chainHolds(std::int64_t categoryId, std::int64_t ancestor) const
{
    // The climb starts at the category itself, so a category counts as its own ancestor. With 7
    // under 3 under 1, asking for 3 compares 7, then 3, and holds; asking for 9 goes on to 1,
    // whose empty parent ends the loop.
    for (std::optional<std::int64_t> id = categoryId; id; id = categories_.at(*id).parent)
        if (*id == ancestor)
            return true;
    return false;
}

std::vector<const SeedPackage*> Catalogue::packagesUnder(std::optional<std::int64_t> courseId,
                                                         const std::string& search) const
{
    std::vector<const SeedPackage*> found;
    // Without a courseId the climb is skipped; with one, a package filed directly in that course
    // matches as well.
    for (const auto& [id, package] : packages_)
        if ((!courseId || chainHolds(package.categoryId, *courseId)) && holdsSearch(package.title, search))
            found.push_back(&package);
    // Compares ids through the pointers; the default order would be that of the addresses.
    std::sort(found.begin(), found.end(), [](const SeedPackage* a, const SeedPackage* b) { return a->id < b->id; });
    return found;
}

std::vector<const SeedPackage*> Catalogue::suggestedPackages() const
{
    std::vector<const SeedPackage*> found;
    // The list arrives sorted by id and is filtered in order, so it needs no second sort.
    for (const SeedPackage* package : packagesUnder(std::nullopt, {}))
        if (package->suggested)
            found.push_back(package);
    return found;
}

const SeedCategory* Catalogue::category(std::int64_t id) const
{
    const auto found = categories_.find(id);
    return found == categories_.end() ? nullptr : &found->second;
}

std::vector<const SeedCategory*> Catalogue::categoriesWhere(const std::function<bool(const SeedCategory&)>& keep) const
{
    std::vector<const SeedCategory*> found;
    for (const auto& [id, category] : categories_)
        if (keep(category))
            found.push_back(&category);
    std::sort(found.begin(), found.end(), [](const SeedCategory* a, const SeedCategory* b) { return a->id < b->id; });
    return found;
}

std::vector<const SeedCategory*> Catalogue::children(std::int64_t parent) const
{
    // An empty parent equals no number, so roots never match, not even for parent 0.
    return categoriesWhere([parent](const SeedCategory& c) { return c.parent == parent; });
}

std::vector<const SeedCategory*> Catalogue::fields() const
{
    // With 7 under 3 under 1, only 3 passes: 1 has no parent, and the parent of 7 has one itself.
    // c.parent is tested first because the lookup dereferences it.
    return categoriesWhere([this](const SeedCategory& c) { return c.parent && !categories_.at(*c.parent).parent; });
}

// The seed was checked for unknown parents and cycles, so this ends at a root.
Json Catalogue::categoryChain(std::int64_t categoryId) const
{
    const SeedCategory& category = categories_.at(categoryId);
    // Recursion nests the parents outward: 7 under 3 becomes 7 holding 3 holding null when 3 is a
    // root.
    return Json{{"id", category.id},
                {"title", category.title},
                {"parent", category.parent ? categoryChain(*category.parent) : Json(nullptr)}};
}

Json Catalogue::packageListItem(const SeedPackage& package, bool purchasedByUser,
                                std::optional<std::int64_t> cartRowId) const
{
    // Both cart keys come from the one cartRowId, so they cannot disagree. A package without a
    // star average gets null, which keeps it apart from one rated 0.
    return Json{{"id", package.id},
                {"category", categoryChain(package.categoryId)},
                {"comments_count", 0},
                {"quiz_count", package.questions.size()},
                {"star_avg", package.starAverage ? Json(*package.starAverage) : Json(nullptr)},
                {"user_star_rate", nullptr},
                {"user_purchased", purchasedByUser},
                {"is_added_to_cart", cartRowId.has_value()},
                {"item_cart_id", cartRowId ? Json(*cartRowId) : Json(nullptr)},
                {"provider", orNull(package.provider)},
                {"title", package.title},
                {"price", thousandsOfToman(package.price)},
                {"created", orNull(package.created)},
                {"updated", orNull(package.updated)},
                {"active", package.active}};
}

} // namespace zendor::devserver
