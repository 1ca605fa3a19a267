/*
 * Converts package-list items and their category chains between JSON, value types and domain
 * entities. A category holds its parent, which holds its own, so decoding, encoding, comparing,
 * hashing and printing all recurse until a category has no parent.
 */
#include "features/catalogue/data/packages_list_data.h"

#include "core/app/model/value_operations.h"

namespace zendor {

CategoryBean CategoryBean::fromJson(const Json& json)
{
    // Anything but an object is rejected here, whereas the fields inside are read as optional.
    if (!json.is_object())
        throw json::KindError("category", "object");
    CategoryBean bean;
    bean.id = json::optionalInt(json, "id");
    bean.title = json::optionalString(json, "title");
    // Decodes the whole chain, innermost parent last; a root category leaves the pointer null.
    if (const Json* parent = json::optionalObject(json, "parent"))
        bean.parent = std::make_shared<const CategoryBean>(fromJson(*parent));
    return bean;
}

Json CategoryBean::toJson() const
{
    return Json{{"id", json::fromOptional(id)},
                {"title", json::fromOptional(title)},
                {"parent", parent ? parent->toJson() : Json(nullptr)}};
}

bool operator==(const CategoryBean& a, const CategoryBean& b)
{
    // After this check the parents are either both set or both null, so testing one of them below
    // is enough.
    if (a.id != b.id || a.title != b.title || bool(a.parent) != bool(b.parent))
        return false;
    return !a.parent || *a.parent == *b.parent;
}

QString zendorToText(const CategoryBean& bean)
{
    return QStringLiteral("CategoryBean(id: ") + model::toText(bean.id) + QStringLiteral(", title: ") +
           model::toText(bean.title) + QStringLiteral(", parent: ") +
           (bean.parent ? zendorToText(*bean.parent) : QStringLiteral("null")) + QLatin1Char(')');
}

std::size_t zendorHash(const CategoryBean& bean)
{
    std::size_t seed = model::combineHash(model::hashValue(bean.id), model::hashValue(bean.title));
    // Hashes the parent's contents, not its address, to agree with operator==: two equal chains
    // held by different pointers get the same hash.
    return bean.parent ? model::combineHash(seed, zendorHash(*bean.parent)) : seed;
}

PackagesListData PackagesListData::fromJson(const Json& json)
{
    if (!json.is_object())
        throw json::KindError("quiz_package", "object");
    PackagesListData data;
    data.id = json::optionalInt(json, "id");
    // Without a category object the field stays empty, which toJson writes back as null.
    if (const Json* category = json::optionalObject(json, "category"))
        data.category = CategoryBean::fromJson(*category);
    data.title = json::optionalString(json, "title");
    return data;
}

Json PackagesListData::toJson() const
{
    return Json{{"id", json::fromOptional(id)},
                {"category", category ? category->toJson() : Json(nullptr)},
                {"title", json::fromOptional(title)}};
}

std::shared_ptr<const CategoryEntity> toCategoryEntity(const CategoryBean& bean)
{
    // Builds a new chain from the parent down; for a category 7 under 3, the entity for 3 is made
    // first and then held by the one for 7.
    return std::make_shared<const CategoryEntity>(
        CategoryEntity{bean.id, bean.title, bean.parent ? toCategoryEntity(*bean.parent) : nullptr});
}

} // namespace zendor
