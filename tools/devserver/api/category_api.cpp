/*
 * Lists quiz categories as paged rows that can be searched by title. Each route picks its own set
 * of SeedCategory pointers, be it the catalogue's fields, the children of one category or the
 * seed's suggestions, and hands it to listCategories for filtering, paging and shaping.
 */
#include "tools/devserver/api/api_families.h"

#include "tools/devserver/api_error.h"
#include "tools/devserver/paging.h"
#include "tools/devserver/text_search.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::notFound;

namespace {

// {"id", "title", "parent": the parent's title}
Json categoryRow(const Catalogue& catalogue, const SeedCategory& category)
{
    // A category with no parent gets a null "parent".
    const SeedCategory* parent = category.parent ? catalogue.category(*category.parent) : nullptr;
    return Json{{"id", category.id}, {"title", category.title}, {"parent", parent ? Json(parent->title) : Json()}};
}

// The vector is taken by value because the search erases from it.
Reply listCategories(const Services& services, const Call& call, std::vector<const SeedCategory*> categories)
{
    const std::size_t page = pageParameter(call.request());
    const std::string search = call.request().get_param_value("search");
    // Filtering comes before paging, so the total counts matches only: 45 categories with 3
    // matches are reported as 3.
    if (!search.empty())
        std::erase_if(categories, [&search](const SeedCategory* c) { return !holdsSearch(c->title, search); });
    return pageOfRows(categories.size(), page,
                      [&](std::size_t i) { return categoryRow(services.catalogue, *categories[i]); });
}

std::vector<const SeedCategory*> suggestedFields(const Services& services)
{
    // Keeps the seed's order. The rows are built by dereferencing these pointers, so each id has
    // to name a category of the catalogue.
    std::vector<const SeedCategory*> fields;
    for (const std::int64_t id : services.seed.suggestedFields)
        fields.push_back(services.catalogue.category(id));
    return fields;
}

} // namespace

void registerCategoryApi(Router& router, Services& services)
{
    router.add(Method::get, "quiz/category/list", Access::signedIn,
               [&services](const Call& call) { return listCategories(services, call, services.catalogue.fields()); });
    router.add(Method::get, "quiz/category/list/(\\d+)", Access::signedIn, [&services](const Call& call) {
        const std::int64_t id = call.pathId();
        // Tells an unknown category, which is not found, from a known one without children, which
        // gives an empty list.
        if (!services.catalogue.hasCategory(id))
            throw ApiError(notFound, texts::notFound);
        return listCategories(services, call, services.catalogue.children(id));
    });
    router.add(Method::get, "quiz/suggested-field", Access::signedIn,
               [&services](const Call& call) { return listCategories(services, call, suggestedFields(services)); });
}

} // namespace zendor::devserver
