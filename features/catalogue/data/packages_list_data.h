#pragma once

#include "core/app/model/json_form.h"
#include "core/app/model/record.h"
#include "features/question_bank/domain/category_entity.h"
#include "features/question_bank/domain/test_package_entity.h"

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
    ZENDOR_JSON_KEYS(CategoryBean, (id, "id"), (title, "title"), (parent, "parent"))

    // Written by hand: the generated ones would compare and hash the parent by identity.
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
    ZENDOR_JSON_KEYS(PackagesListData, (id, "id"), (category, "category"), (title, "title"))
};

// The same chain as domain categories.
std::shared_ptr<const CategoryEntity> toCategoryEntity(const CategoryBean& bean);
// The package with its id, category chain and title.
TestPackageEntity toTestPackageEntity(const PackagesListData& package);

} // namespace zendor
