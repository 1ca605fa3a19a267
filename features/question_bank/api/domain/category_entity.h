#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace zendor::question_bank {

// A category with the chain of its parents up to the root (none at the root).
struct CategoryEntity {
    std::optional<qint64> id{};
    std::optional<QString> title{};
    std::shared_ptr<const CategoryEntity> parent{};
};

} // namespace zendor::question_bank
