#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/store/api/domain/subscription_entities.h"

#include <QString>

#include <optional>

namespace zendor::store {

// One pack as the server lists it.
struct SubscriptionsListData {
    std::optional<qint64> id;
    std::optional<QString> subscribePackName;
    std::optional<qint64> subscribePackQuizCount;
    std::optional<bool> userPurchased;
    ZENDOR_RECORD(SubscriptionsListData, id, subscribePackName, subscribePackQuizCount, userPurchased)
    ZENDOR_JSON_KEYS(SubscriptionsListData, (id, "id"), (subscribePackName, "subscribe_pack_name"),
                     (subscribePackQuizCount, "subscribe_pack_quiz_count"), (userPurchased, "user_purchased"))

    SubscriptionPackPtr toEntity() const;
};

struct SubscriptionsListModel {
    std::optional<model::ImmutableList<SubscriptionsListData>> data;
    ZENDOR_RECORD(SubscriptionsListModel, data)
    ZENDOR_JSON_KEYS(SubscriptionsListModel, (data, "data"))

    // The envelope's data is a bare list of packs.
    static SubscriptionsListModel fromDataList(const Json& list);
    SubscriptionsListEntity toEntity() const;
};

// One plan of a pack; the price in thousands of toman, as the server sends it.
struct SubscribePlansModel {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<double> price;
    std::optional<bool> isAddedToCart;
    std::optional<qint64> itemCartId;
    std::optional<bool> userPurchased;
    ZENDOR_RECORD(SubscribePlansModel, id, title, price, isAddedToCart, itemCartId, userPurchased)
    ZENDOR_JSON_KEYS(SubscribePlansModel, (id, "id"), (title, "title"), (price, "price"),
                     (isAddedToCart, "is_added_to_cart"), (itemCartId, "item_cart_id"),
                     (userPurchased, "user_purchased"))

    SubscribePlanPtr toEntity() const;
};

struct SubscriptionsPlanListModel {
    std::optional<model::ImmutableList<SubscribePlansModel>> data;
    ZENDOR_RECORD(SubscriptionsPlanListModel, data)
    ZENDOR_JSON_KEYS(SubscriptionsPlanListModel, (data, "data"))

    // The plan request answers with a bare list, without the envelope.
    static SubscriptionsPlanListModel fromBareList(const Json& list);
    SubscriptionsPlanListEntity toEntity() const;
};

} // namespace zendor::store
