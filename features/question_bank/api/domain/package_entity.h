#pragma once

#include "features/question_bank/api/domain/category_entity.h"
#include "features/question_bank/api/domain/question_package_entity.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace zendor::question_bank {

// A package as the screens hold it, price in whole toman. Held by shared pointer and changed in
// place (cart and purchase marks), so it has no value equality.
struct PackageEntity {
    std::optional<qint64> id;
    std::shared_ptr<const CategoryEntity> category;
    std::optional<qint64> commentsCount;
    std::optional<qint64> quizCount;
    std::optional<double> starAvg;
    std::optional<double> userStarRate;
    std::optional<bool> userPurchased;
    std::optional<bool> isAddedToCart;
    std::optional<qint64> itemCartId;
    std::optional<QString> provider;
    std::optional<QString> title;
    std::optional<qint64> price;

    [[nodiscard]] bool isPurchased() const { return userPurchased.value_or(false); }
    [[nodiscard]] bool isInCart() const { return isAddedToCart.value_or(false); }
    [[nodiscard]] std::optional<qint64> categoryId() const { return category ? category->id : std::nullopt; }
    // What the download flow needs of it.
    [[nodiscard]] TestPackageEntity toTestPackage() const;
};

using PackagePtr = std::shared_ptr<PackageEntity>;

struct PackagesListEntity {
    std::optional<std::vector<PackagePtr>> data;
};

} // namespace zendor::question_bank
