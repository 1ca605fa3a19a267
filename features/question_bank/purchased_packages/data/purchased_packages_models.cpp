/*
 * Turns the server's purchased-packages answer into the entities that the list and the download
 * page share. The bare list is first decoded into models, then converted from the outside in:
 * page, course, package. An exception from one package or course ends the whole conversion, so no
 * partly filled page comes out.
 */
#include "features/question_bank/purchased_packages/data/purchased_packages_models.h"

#include "core/network/app_exception.h"
#include "features/question_bank/purchased_packages/purchased_packages_log.h"

namespace zendor::question_bank {
namespace {

PurchasedPackagePtr toPackageEntity(const QuizPackagesBean& bean)
{
    if (!bean.id) {
        qCWarning(lcPurchasedPackages) << "A purchased package without an id:" << bean.title.value_or(QString());
        throw AppException();
    }
    // Not const, unlike the course around it, because the downloaded flag is set later on this
    // same object.
    return std::make_shared<PurchasedPackageEntity>(PurchasedPackageEntity{bean.id, bean.title, bean.quizCount});
}

PurchasedCoursePtr toCourseEntity(const PurchasedPackagesDataModel& model)
{
    // Only an absent list fails; an empty one gives a course with no packages. A missing category
    // is accepted too and becomes null.
    if (!model.quizPackages) {
        qCWarning(lcPurchasedPackages) << "A purchased course without its package list";
        throw AppException();
    }
    std::vector<PurchasedPackagePtr> packages;
    packages.reserve(model.quizPackages->size());
    for (const QuizPackagesBean& bean : *model.quizPackages)
        packages.push_back(toPackageEntity(bean));
    return std::make_shared<const PurchasedPackagesDataEntity>(
        PurchasedPackagesDataEntity{model.category ? toCategoryEntity(*model.category) : nullptr, std::move(packages)});
}

} // namespace

PurchasedPackagesModel decodePurchasedPackages(const Json& list)
{
    const Json wrapped{{"data", list}};
    return PurchasedPackagesModel::fromJson(wrapped);
}

PurchasedPackagesEntity toPurchasedPackagesEntity(const PurchasedPackagesModel& model)
{
    PurchasedPackagesEntity entity;
    // Keeps an absent list apart from an empty one: the first leaves entity.data unset, the second
    // gives an empty vector.
    if (!model.data)
        return entity;
    std::vector<PurchasedCoursePtr> courses;
    courses.reserve(model.data->size());
    for (const PurchasedPackagesDataModel& course : *model.data)
        courses.push_back(toCourseEntity(course));
    entity.data = std::move(courses);
    return entity;
}

} // namespace zendor::question_bank
