#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/question_bank/api/domain/category_entity.h"
#include "features/question_bank/api/domain/package_entity.h"
#include "features/question_bank/api/domain/question_package_entity.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace zendor::question_bank {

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

// One package as every list sends it (the lists, the suggestions, the package granted at
// sign-up, an exam question's source). Money in thousands of toman.
struct PackagesListData {
    std::optional<qint64> id;
    std::optional<CategoryBean> category;
    std::optional<qint64> commentsCount;
    std::optional<qint64> quizCount;
    std::optional<double> starAvg;
    std::optional<double> userStarRate;
    std::optional<bool> userPurchased;
    std::optional<bool> isAddedToCart;
    std::optional<qint64> itemCartId;
    std::optional<QString> provider;
    std::optional<QString> title;
    std::optional<double> price;
    std::optional<QString> created;
    std::optional<QString> updated;
    std::optional<bool> active;
    ZENDOR_RECORD(PackagesListData, id, category, commentsCount, quizCount, starAvg, userStarRate, userPurchased,
                  isAddedToCart, itemCartId, provider, title, price, created, updated, active)
    ZENDOR_JSON_KEYS(PackagesListData, (id, "id"), (category, "category"), (commentsCount, "comments_count"),
                     (quizCount, "quiz_count"), (starAvg, "star_avg"), (userStarRate, "user_star_rate"),
                     (userPurchased, "user_purchased"), (isAddedToCart, "is_added_to_cart"),
                     (itemCartId, "item_cart_id"), (provider, "provider"), (title, "title"), (price, "price"),
                     (created, "created"), (updated, "updated"), (active, "active"))
};

// A list answer; its reader takes {"data": the envelope's data}.
struct PackagesListModel {
    std::optional<model::ImmutableList<PackagesListData>> data;
    ZENDOR_RECORD(PackagesListModel, data)
    ZENDOR_JSON_KEYS(PackagesListModel, (data, "data"))
};

// The envelope's data, a bare list, read as the model.
PackagesListModel decodePackagesList(const Json& list);

// The same chain as domain categories.
std::shared_ptr<const CategoryEntity> toCategoryEntity(const CategoryBean& bean);
// The package with its id, category chain and title.
TestPackageEntity toTestPackageEntity(const PackagesListData& package);
// Prices become whole toman.
PackagePtr toPackagesListEntity(const PackagesListData& package);
PackagesListEntity toPackagesListEntity(const PackagesListModel& model);

} // namespace zendor::question_bank
