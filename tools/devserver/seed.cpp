/*
 * Reads a JSON seed document into a Seed, refusing it at the first field or reference that does
 * not hold. parseSeed first gathers the categories, packages and users, appending those of two
 * optional blocks to the main lists. Only then come the checks across lists: unique ids and
 * phones, the category tree, and the references between items. The parse functions therefore check
 * just what one item shows by itself, and later checks rely on earlier ones.
 */
#include "tools/devserver/seed.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <unordered_map>

#include "tools/devserver/seed_fields.h"

namespace zendor::devserver {
namespace {

using namespace seed_fields;

// An empty optional becomes JSON null, so the built answers hold a key even when the seed leaves
// it out.
Json orNull(const auto& optional)
{
    return optional ? Json(*optional) : Json(nullptr);
}

Json parseForceUpdate(const Json& information)
{
    const std::string where = "information.force_update";
    const Json& answer = requireObject(information, "force_update", "information");
    return Json{{"app_version_code", orNull(optionalInteger(answer, "app_version_code", where))},
                {"app_link", orNull(optionalText(answer, "app_link", where))},
                {"app_update_status", orNull(optionalText(answer, "app_update_status", where))}};
}

Json parseAboutUs(const Json& information)
{
    const Json& answer = requireObject(information, "about_us", "information");
    return Json{{"about_us_description", orNull(optionalText(answer, "about_us_description", "information.about_us"))}};
}

// `blockName` serves the lookup errors and paths, not the result. Parents are stored unchecked,
// since one may come later in the list or from another block; checkCategoryTree looks at them once
// all are merged.
std::vector<SeedCategory> parseCategories(const Json& block, const std::string& blockName = "catalogue")
{
    std::vector<SeedCategory> categories;
    const Json& list = requireArray(block, "categories", blockName);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = element(blockName + ".categories", i);
        categories.push_back({requireInteger(list[i], "id", where), requireText(list[i], "title", where),
                              optionalInteger(list[i], "parent", where)});
    }
    return categories;
}

Json parseQuestions(const Json& package, std::int64_t packageId, const std::string& where)
{
    // A copy, because the questions are completed below while the document stays as read. Fields
    // other than the two read here pass through unchanged.
    Json questions = requireArray(package, "questions", where);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const std::string itemWhere = element(at(where, "questions"), i);
        Json& question = questions[i];
        if (!question.is_object())
            fail(itemWhere, "must be an object");
        requireInteger(question, "id", itemWhere);
        // The seed may leave quiz_package out, and it is then filled in. In package 7 a question
        // without it gets 7, and one with 8 is refused.
        const auto owner = optionalInteger(question, "quiz_package", itemWhere);
        if (owner && *owner != packageId)
            fail(at(itemWhere, "quiz_package"), "must be the id of its package");
        question["quiz_package"] = packageId;
    }
    return questions;
}

std::vector<SeedPackage> parsePackages(const Json& catalogue)
{
    std::vector<SeedPackage> packages;
    const Json& list = requireArray(catalogue, "packages", "catalogue");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = element("catalogue.packages", i);
        const Json& item = list[i];
        // The id must be read before the questions, which are checked against it and stamped with
        // it. An absent `suggested` counts as false, while the other optional fields stay empty.
        SeedPackage package;
        package.id = requireInteger(item, "id", where);
        package.categoryId = requireInteger(item, "category_id", where);
        package.title = requireText(item, "title", where);
        package.price = requireAmount(item, "price", where);
        package.provider = optionalText(item, "provider", where);
        package.created = optionalText(item, "created", where);
        package.updated = optionalText(item, "updated", where);
        package.active = requireBool(item, "active", where);
        package.questions = parseQuestions(item, package.id, where);
        package.starAverage = optionalNumber(item, "star_avg", where);
        package.suggested = optionalBool(item, "suggested", where).value_or(false);
        packages.push_back(std::move(package));
    }
    return packages;
}

std::vector<SeedUser> parseUsers(const Json& document)
{
    // The same pattern as requirePhone uses on request bodies, so a seeded user's phone is one
    // that a request can name.
    static const std::regex mobileNumber("^989[0-9]{9}$");
    std::vector<SeedUser> users;
    const Json& list = requireArray(document, "users", "");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = element("users", i);
        const Json& item = list[i];
        SeedUser user{requireInteger(item, "id", where),
                      requireText(item, "phone", where),
                      requireText(item, "first_name", where),
                      requireText(item, "last_name", where),
                      {}};
        if (!std::regex_match(user.phone, mobileNumber))
            fail(at(where, "phone"), "must be 98 followed by 9 and nine digits");
        // Only the kind of each id is checked here; whether the package exists waits for
        // checkReferences, as another block may still add it.
        for (const Json& id : requireArray(item, "purchased_packages", where)) {
            if (!id.is_number_integer())
                fail(at(where, "purchased_packages"), "must hold package ids");
            user.purchasedPackages.push_back(id.get<std::int64_t>());
        }
        users.push_back(std::move(user));
    }
    return users;
}

// The block is optional and its absence gives an empty list, but a block of another kind is
// refused. Each banner is rebuilt with a fixed set of keys, where an optional one left out becomes
// null.
Json parseBanners(const Json& document)
{
    Json banners = Json::array();
    const Json* list = valueOf(document, "banners");
    if (list == nullptr)
        return banners;
    if (!list->is_array())
        fail("banners", "must be a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string where = element("banners", i);
        if (!item.is_object())
            fail(where, "must be an object");
        const std::string usage = requireText(item, "banner_usage", where);
        if (usage != "Application" && usage != "Site")
            fail(at(where, "banner_usage"), "must be \"Application\" or \"Site\"");
        banners.push_back(Json{{"id", requireInteger(item, "id", where)},
                               {"title", requireText(item, "title", where)},
                               {"image", requireText(item, "image", where)},
                               {"banner_type", orNull(optionalText(item, "banner_type", where))},
                               {"banner_usage", usage},
                               {"link_address", orNull(optionalText(item, "link_address", where))},
                               {"action", orNull(optionalText(item, "action", where))},
                               {"active", orNull(optionalBool(item, "active", where))}});
    }
    return banners;
}

// `key` picks the value that must not repeat, so one function serves ids and phones. items.front()
// stands only inside decltype and is never evaluated, which keeps an empty list valid.
template <typename Item, typename Key>
void requireUnique(const std::vector<Item>& items, Key key, const std::string& what)
{
    std::set<decltype(key(items.front()))> seen;
    for (const Item& item : items)
        if (!seen.insert(key(item)).second)
            fail(what, "holds a duplicate");
}

// Walks from each category up to its root. It needs unique ids, since emplace keeps just the first
// parent given for an id.
void checkCategoryTree(const std::vector<SeedCategory>& categories)
{
    std::unordered_map<std::int64_t, std::optional<std::int64_t>> parentOf;
    for (const SeedCategory& category : categories)
        parentOf.emplace(category.id, category.parent);
    for (const SeedCategory& category : categories) {
        std::optional<std::int64_t> next = category.parent;
        // A chain without a cycle has fewer steps than there are categories. With 1 under 2 and 2
        // under 1, the walk from 1 goes 2, 1, 2, 1, and depth 3 exceeds the size 2 and is refused.
        // The unknown-parent test comes first because the last step reads through `parent`.
        for (std::size_t depth = 0; next; ++depth) {
            const auto parent = parentOf.find(*next);
            if (parent == parentOf.end())
                fail("catalogue.categories", "names an unknown parent " + std::to_string(*next));
            if (depth > categories.size())
                fail("catalogue.categories", "has a cycle through " + std::to_string(category.id));
            next = parent->second;
        }
    }
}

// Expects the merged lists, so a user of one block may own a package of another. The package loop
// also fills packageIds, so it has to run before the users and the gift are looked up.
void checkReferences(const Seed& seed)
{
    std::set<std::int64_t> categoryIds;
    for (const SeedCategory& category : seed.categories)
        categoryIds.insert(category.id);
    std::set<std::int64_t> packageIds;
    for (const SeedPackage& package : seed.packages) {
        packageIds.insert(package.id);
        if (!categoryIds.contains(package.categoryId))
            fail("catalogue.packages", "names an unknown category " + std::to_string(package.categoryId));
    }
    for (const SeedUser& user : seed.users)
        for (const std::int64_t id : user.purchasedPackages)
            if (!packageIds.contains(id))
                fail("users", "names an unknown package " + std::to_string(id));
    if (seed.signUpGiftPackage && !packageIds.contains(*seed.signUpGiftPackage))
        fail("sign_up_gift_package_id", "names an unknown package");
}

// A lesson holds only packages of its own category.
void checkSubscriptionReferences(const Seed& seed)
{
    for (const SeedSubscribePack& pack : seed.subscriptions.packs)
        for (const SeedSubscriptionLesson& lesson : pack.lessons)
            for (const std::int64_t id : lesson.packages) {
                // An unknown package and one of another category are refused alike: a lesson of
                // category 4 cannot list a package of category 5. As checkReferences has already
                // tied packages to known categories, a match also shows that the lesson's category
                // exists.
                const auto package = std::find_if(seed.packages.begin(), seed.packages.end(),
                                                  [id](const SeedPackage& p) { return p.id == id; });
                if (package == seed.packages.end() || package->categoryId != lesson.categoryId)
                    fail("subscriptions.packs", "names a package outside its lesson: " + std::to_string(id));
            }
    for (const SeedUserSubscription& held : seed.subscriptions.held)
        if (std::none_of(seed.users.begin(), seed.users.end(),
                         [&held](const SeedUser& u) { return u.id == held.user; }))
            fail("subscriptions.held", "names an unknown user " + std::to_string(held.user));
}

// The purchased-packages list's own block: courses, their packages and the user owning them,
// in the shapes of the catalogue and the users, checked with them.
void appendPurchasedCourses(Seed& seed, const Json& document)
{
    const Json* block = valueOf(document, "purchased_courses");
    if (!block)
        return;
    if (!block->is_object())
        fail("purchased_courses", "must be an object");
    // Each loop owns the list it walks, so the items can be moved out. Ids share one space with
    // the catalogue: a package 7 in both blocks is later refused as a duplicate.
    for (SeedCategory& category : parseCategories(*block))
        seed.categories.push_back(std::move(category));
    for (SeedPackage& package : parsePackages(*block))
        seed.packages.push_back(std::move(package));
    for (SeedUser& user : parseUsers(*block))
        seed.users.push_back(std::move(user));
}

// More fields and courses for the category pages, in the catalogue's one tree.
void parseCategoryBrowsing(const Json& document, Seed& seed)
{
    const Json* block = valueOf(document, "category_browsing");
    if (block == nullptr)
        return;
    if (!block->is_object())
        fail("category_browsing", "must be an object");
    // The block's name is passed on so that errors point here and not at the catalogue. A parent
    // may be a category of another block.
    for (SeedCategory& category : parseCategories(*block, "category_browsing"))
        seed.categories.push_back(std::move(category));
    for (const Json& id : requireArray(*block, "suggested_fields", "category_browsing")) {
        if (!id.is_number_integer())
            fail("category_browsing.suggested_fields", "must hold category ids");
        seed.suggestedFields.push_back(id.get<std::int64_t>());
    }
}

// A suggested field is a field of study: a child of a root.
void checkSuggestedFields(const Seed& seed)
{
    for (const std::int64_t id : seed.suggestedFields) {
        const auto field = std::find_if(seed.categories.begin(), seed.categories.end(),
                                        [id](const SeedCategory& c) { return c.id == id; });
        // With 1 a root, 2 under 1 and 3 under 2, only 2 passes: 1 has no parent, and the parent
        // of 3 has one itself. The end() test must stay first because the rest reads through
        // `field`.
        const bool underRoot = field != seed.categories.end() && field->parent &&
                               std::any_of(seed.categories.begin(), seed.categories.end(),
                                           [&](const SeedCategory& c) { return c.id == *field->parent && !c.parent; });
        if (!underRoot)
            fail("category_browsing.suggested_fields", "names a category that is no field " + std::to_string(id));
    }
}

} // namespace

Seed parseSeed(const Json& document)
{
    if (!document.is_object())
        fail("document", "must be an object");
    const Json& information = requireObject(document, "information", "");
    const Json& catalogue = requireObject(document, "catalogue", "");
    // The values are matched to Seed by position, so their order here must follow its members.
    // Braces also fix the evaluation order, so a fault in the force-update block is met first. A
    // missing `store` becomes null.
    Seed seed{parseForceUpdate(information),  parseAboutUs(information),
              parseCategories(catalogue),     parsePackages(catalogue),
              parseUsers(document),           optionalInteger(document, "sign_up_gift_package_id", ""),
              document.value("store", Json())};
    // Has to run before the uniqueness and reference checks, as does parseCategoryBrowsing below;
    // items appended later would escape them.
    appendPurchasedCourses(seed, document);
    // This block and the four after it are copied as they stand, and an absent one leaves its
    // member as it was. Profiles, for one, reads its entries when it is built.
    if (const Json* profiles = valueOf(document, "profiles"))
        seed.profiles = *profiles;
    if (const Json* comments = valueOf(document, "comments"))
        seed.comments = *comments;
    if (const Json* exams = valueOf(document, "exams"))
        seed.exams = *exams;
    if (const Json* examResults = valueOf(document, "exam_results"))
        seed.examResults = *examResults;
    if (const Json* cart = valueOf(document, "cart"))
        seed.cart = *cart;
    seed.banners = parseBanners(document);
    parseCategoryBrowsing(document, seed);
    // Uniqueness comes before the tree and reference checks, because the maps and sets they build
    // would silently merge two items with one id.
    requireUnique(
        seed.categories, [](const SeedCategory& c) { return c.id; }, "catalogue.categories");
    requireUnique(
        seed.packages, [](const SeedPackage& p) { return p.id; }, "catalogue.packages");
    requireUnique(
        seed.users, [](const SeedUser& u) { return u.id; }, "users (id)");
    requireUnique(
        seed.users, [](const SeedUser& u) { return u.phone; }, "users (phone)");
    checkCategoryTree(seed.categories);
    checkReferences(seed);
    // Tickets name users by id, so they are matched against the finished user list.
    seed.support = parseSupport(document);
    for (const SeedTicket& ticket : seed.support.tickets)
        if (std::none_of(seed.users.begin(), seed.users.end(),
                         [&ticket](const SeedUser& u) { return u.id == ticket.user; }))
            fail("support.tickets", "names an unknown user " + std::to_string(ticket.user));
    seed.subscriptions = parseSubscriptions(document);
    checkSubscriptionReferences(seed);
    checkSuggestedFields(seed);
    return seed;
}

Seed loadSeed(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SeedError("seed: cannot open " + file.string());
    // With exceptions off, bad JSON comes back as a discarded value, which lets the error name the
    // file.
    Json document = Json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded())
        throw SeedError("seed: " + file.string() + " is not valid JSON");
    return parseSeed(document);
}

} // namespace zendor::devserver
