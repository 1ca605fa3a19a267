#pragma once

#include "core/app/model/record.h"
#include "core/utils/json.h"
#include "features/question_bank/domain/category_entity.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace zendor {

// A package's category with its parents up to the root, as the package lists send it.
struct CategoryBean {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::shared_ptr<const CategoryBean> parent;

    // A parent of another kind than an object or null throws json::KindError.
    static CategoryBean fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CategoryBean& a, const CategoryBean& b);
    friend QString zendorToText(const CategoryBean& bean);
    friend std::size_t zendorHash(const CategoryBean& bean);
};

// The package-list item; here only what sign-in reads of a granted package.
struct PackagesListData {
    std::optional<qint64> id;
    std::optional<CategoryBean> category;
    std::optional<QString> title;
    ZENDOR_RECORD(PackagesListData, id, category, title)

    static PackagesListData fromJson(const Json& json);
    Json toJson() const;
};

// The same chain as domain categories.
std::shared_ptr<const CategoryEntity> toCategoryEntity(const CategoryBean& bean);

} // namespace zendor
