#pragma once

#include "features/question_bank/api/domain/package_entity.h"

#include <QString>

namespace zendor::question_bank {

struct PackageCategoryPathOptions {
    QString separator = QStringLiteral("-");
    // Ends the path with the package's title (never for a one-node chain).
    bool includeTitle = false;
    // Leaves out the category itself; applies again at every level up.
    bool skipLeaf = false;
};

// The titles of the category chain from the root down, joined by the separator.
QString buildPackageCategoryPath(const PackageEntity& package, const CategoryEntity* category,
                                 const PackageCategoryPathOptions& options = {});

} // namespace zendor::question_bank
