#pragma once

#include "features/question_bank/api/domain/category_entity.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace zendor::question_bank {

// One purchased package. Shared by the list and the download page, so a `downloaded` flag set
// after an installation shows on both; no value equality for that reason.
struct PurchasedPackageEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> quizCount;
    bool downloaded = false;
};

using PurchasedPackagePtr = std::shared_ptr<PurchasedPackageEntity>;

// A course with the user's packages in it; also the download page's argument.
struct PurchasedPackagesDataEntity {
    std::shared_ptr<const CategoryEntity> category;
    std::optional<std::vector<PurchasedPackagePtr>> quizPackages;
};

using PurchasedCoursePtr = std::shared_ptr<const PurchasedPackagesDataEntity>;

struct PurchasedPackagesEntity {
    std::optional<std::vector<PurchasedCoursePtr>> data;
};

} // namespace zendor::question_bank
