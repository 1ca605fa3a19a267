#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/record.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zendor::catalogue {

struct CategoryListDataEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    // The parent category's title.
    std::optional<QString> parent;
    ZENDOR_RECORD(CategoryListDataEntity, id, title, parent)
};

struct CategoryListEntity {
    std::optional<model::ImmutableList<CategoryListDataEntity>> data;
    ZENDOR_RECORD(CategoryListEntity, data)
};

// "parent - title"; either alone when the other is missing.
QString categoryRowTitle(const CategoryListDataEntity& category);

} // namespace zendor::catalogue
