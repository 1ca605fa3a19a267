/*
 * Builds a category path by recursing from the given category up to the root and joining the
 * titles on the way back, and copies a package into the smaller entity that downloads take.
 */
#include "features/question_bank/api/domain/package_category_path.h"

namespace zendor::question_bank {
namespace {

QString pathAt(const PackageEntity& package, const CategoryEntity* category, const PackageCategoryPathOptions& options,
               int depth)
{
    // Runs at each level: for the chain A, B, C, D, D gives way to C and then B to A, so the path
    // is A-C.
    if (options.skipLeaf && category && category->parent)
        category = category->parent.get();
    if (!category)
        return {};
    QString title = category->title.value_or(QString()); // not const: returned, it moves
    if (!category->parent)
        return title;
    QString path = pathAt(package, category->parent.get(), options, depth + 1) + options.separator + title;
    // Only the outermost call adds the package title, so it comes once, at the end.
    if (depth == 0 && options.includeTitle && !options.skipLeaf)
        path += options.separator + package.title.value_or(QString());
    return path;
}

} // namespace

QString buildPackageCategoryPath(const PackageEntity& package, const CategoryEntity* category,
                                 const PackageCategoryPathOptions& options)
{
    return pathAt(package, category, options, 0);
}

TestPackageEntity PackageEntity::toTestPackage() const
{
    TestPackageEntity entity;
    entity.id = id;
    entity.category = category;
    entity.title = title;
    if (price)
        entity.price = static_cast<double>(*price);
    return entity;
}

} // namespace zendor::question_bank
