/*
 * Turns package lists from their JSON form into domain entities, and gives category beans
 * equality, text and hash by value. A bare list is first wrapped and decoded into a model, then
 * each package is converted, with its category chain rebuilt link by link. The category functions
 * call themselves on the parent and end at a category that has none.
 */
#include "features/question_bank/api/data/packages_list_data.h"

#include "core/base/model/value_operations.h"
#include "core/utils/money.h"

namespace zendor::question_bank {

bool operator==(const CategoryBean& a, const CategoryBean& b)
{
    // Checking that both or neither have a parent comes first, so the next line can dereference
    // b.parent after testing only a's.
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
    // Folds in the whole parent chain, as equality does, so equal beans hash alike even when their
    // parents are separate objects.
    return bean.parent ? model::combineHash(seed, zendorHash(*bean.parent)) : seed;
}

std::shared_ptr<const CategoryEntity> toCategoryEntity(const CategoryBean& bean)
{
    // Builds new entities for the whole chain, sharing nothing with the bean; a root gets a null
    // parent.
    return std::make_shared<const CategoryEntity>(
        CategoryEntity{bean.id, bean.title, bean.parent ? toCategoryEntity(*bean.parent) : nullptr});
}

PackagesListModel decodePackagesList(const Json& list)
{
    // The model's reader expects an object, so a bare [a, b] becomes {"data": [a, b]}.
    const Json wrapped{{"data", list}};
    return PackagesListModel::fromJson(wrapped);
}

TestPackageEntity toTestPackageEntity(const PackagesListData& package)
{
    // Only these three fields are filled; the rest of the entity keeps its defaults.
    TestPackageEntity entity;
    entity.id = package.id;
    entity.category = package.category ? toCategoryEntity(*package.category) : nullptr;
    entity.title = package.title;
    return entity;
}

PackagePtr toPackagesListEntity(const PackagesListData& package)
{
    // The package's created, updated and active values are not carried into the entity.
    auto entity = std::make_shared<PackageEntity>();
    entity->id = package.id;
    entity->category = package.category ? toCategoryEntity(*package.category) : nullptr;
    entity->commentsCount = package.commentsCount;
    entity->quizCount = package.quizCount;
    entity->starAvg = package.starAvg;
    entity->userStarRate = package.userStarRate;
    entity->userPurchased = package.userPurchased;
    entity->isAddedToCart = package.isAddedToCart;
    entity->itemCartId = package.itemCartId;
    entity->provider = package.provider;
    entity->title = package.title;
    // Price is the one field that is converted rather than copied. Without a price the entity's
    // own default stays.
    if (package.price)
        entity->price = tomanFromApiAmount(*package.price);
    return entity;
}

PackagesListEntity toPackagesListEntity(const PackagesListModel& model)
{
    PackagesListEntity entity;
    // Missing data leaves the entity's data untouched, while an empty list sets it to an empty
    // list, so the two stay distinguishable.
    if (model.data) {
        std::vector<PackagePtr> packages;
        packages.reserve(model.data->size());
        for (const PackagesListData& package : *model.data)
            packages.push_back(toPackagesListEntity(package));
        entity.data = std::move(packages);
    }
    return entity;
}

} // namespace zendor::question_bank
