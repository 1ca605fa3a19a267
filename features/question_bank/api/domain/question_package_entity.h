#pragma once

#include "features/question_bank/api/domain/category_entity.h"

namespace zendor::question_bank {

// A package as download, installation and the exam builder see it.
struct TestPackageEntity {
    std::optional<qint64> id{};
    std::shared_ptr<const CategoryEntity> category{};
    std::optional<QString> title{};
    std::optional<double> price{};
};

} // namespace zendor::question_bank
