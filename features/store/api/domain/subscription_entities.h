#pragma once

#include "core/base/model/record.h"

#include <QString>

#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace zendor::store {

// A subscription pack, called a field of study on the store page. Shared, so the purchase mark
// set after a payment reaches the row that shows it.
struct SubscriptionPackEntity {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> quizCount;
    std::optional<bool> userPurchased;
    ZENDOR_RECORD(SubscriptionPackEntity, id, name, quizCount, userPurchased)
};
using SubscriptionPackPtr = std::shared_ptr<SubscriptionPackEntity>;

struct SubscriptionsListEntity {
    std::optional<std::vector<SubscriptionPackPtr>> data;
};

// One plan of a pack; its id is the item id in the cart and in a payment. The price is whole
// toman. Shared, so adding and removing mark it in place.
struct SubscribePlanEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> price;
    std::optional<bool> isAddedToCart;
    std::optional<qint64> itemCartId;
    std::optional<bool> userPurchased;
    ZENDOR_RECORD(SubscribePlanEntity, id, title, price, isAddedToCart, itemCartId, userPurchased)
};
using SubscribePlanPtr = std::shared_ptr<SubscribePlanEntity>;

struct SubscriptionsPlanListEntity {
    std::optional<std::vector<SubscribePlanPtr>> data;
};

} // namespace zendor::store
