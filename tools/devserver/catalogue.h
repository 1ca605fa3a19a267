#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "tools/devserver/json.h"
#include "tools/devserver/seed.h"

namespace zendor::devserver {

// The seeded packages and their categories; read-only after start.
class Catalogue {
public:
    Catalogue(std::vector<SeedCategory> categories, std::vector<SeedPackage> packages);

    const SeedPackage* package(std::int64_t id) const;
    bool hasCategory(std::int64_t id) const { return categories_.contains(id); }

    // By id: the packages whose category chain holds courseId (every package without one)
    // and whose title holds search (when not empty).
    std::vector<const SeedPackage*> packagesUnder(std::optional<std::int64_t> courseId,
                                                  const std::string& search) const;
    std::vector<const SeedPackage*> suggestedPackages() const;

    const SeedCategory* category(std::int64_t id) const;
    // By id: the categories right under parent; the fields of study are those under a root.
    std::vector<const SeedCategory*> children(std::int64_t parent) const;
    std::vector<const SeedCategory*> fields() const;

    // {"id", "title", "parent": the same shape up to the root, null there}
    Json categoryChain(std::int64_t categoryId) const;

    // One package as the catalogue lists it, from the signed-in user's point of view: bought
    // or not, and the user's cart row holding it, if any.
    Json packageListItem(const SeedPackage& package, bool purchasedByUser, std::optional<std::int64_t> cartRowId) const;

private:
    std::vector<const SeedCategory*> categoriesWhere(const std::function<bool(const SeedCategory&)>& keep) const;
    bool chainHolds(std::int64_t categoryId, std::int64_t ancestor) const;
    std::unordered_map<std::int64_t, SeedCategory> categories_;
    std::unordered_map<std::int64_t, SeedPackage> packages_;
};

} // namespace zendor::devserver
