#pragma once

#include "core/base/json.h"
#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zendor::catalogue {

// A field of study or a course; parent is the parent category's title.
struct CategoryListData {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<QString> parent;
    ZENDOR_RECORD(CategoryListData, id, title, parent)
    ZENDOR_JSON_KEYS(CategoryListData, (id, "id"), (title, "title"), (parent, "parent"))
};

// A list answer; its reader takes {"data": the envelope's data}.
struct CategoryListModel {
    std::optional<model::ImmutableList<CategoryListData>> data;
    ZENDOR_RECORD(CategoryListModel, data)
    ZENDOR_JSON_KEYS(CategoryListModel, (data, "data"))

    // The envelope's data, a bare list, read as the model.
    static CategoryListModel fromDataList(const Json& list);
};

} // namespace zendor::catalogue
