/*
 * Converts the subscription packs on offer and their plans into entities. Packs and plans are
 * handed out as shared pointers, each conversion creating a new object. Both list models wrap the
 * bare JSON list under "data" before decoding it.
 */
#include "features/store/subscriptions/data/subscription_models.h"

#include "core/utils/money.h"

#include <memory>

namespace zendor::store {

SubscriptionPackPtr SubscriptionsListData::toEntity() const
{
    // The braces fill the entity by position, so the order here must match its fields.
    return std::make_shared<SubscriptionPackEntity>(
        SubscriptionPackEntity{id, subscribePackName, subscribePackQuizCount, userPurchased});
}

SubscriptionsListModel SubscriptionsListModel::fromDataList(const Json& list)
{
    return fromJson(Json{{"data", list}});
}

SubscriptionsListEntity SubscriptionsListModel::toEntity() const
{
    SubscriptionsListEntity entity;
    // An absent list leaves entity.data unset; an empty one yields an empty list.
    if (data) {
        entity.data.emplace();
        for (const SubscriptionsListData& row : *data)
            entity.data->push_back(row.toEntity());
    }
    return entity;
}

SubscribePlanPtr SubscribePlansModel::toEntity() const
{
    auto plan = std::make_shared<SubscribePlanEntity>();
    plan->id = id;
    plan->title = title;
    // Only a price that was sent is converted from the server's thousands to toman. Otherwise the
    // entity keeps its initial price.
    if (price)
        plan->price = tomanFromApiAmount(*price);
    plan->isAddedToCart = isAddedToCart;
    plan->itemCartId = itemCartId;
    plan->userPurchased = userPurchased;
    return plan;
}

SubscriptionsPlanListModel SubscriptionsPlanListModel::fromBareList(const Json& list)
{
    return fromJson(Json{{"data", list}});
}

SubscriptionsPlanListEntity SubscriptionsPlanListModel::toEntity() const
{
    SubscriptionsPlanListEntity entity;
    if (data) {
        entity.data.emplace();
        for (const SubscribePlansModel& plan : *data)
            entity.data->push_back(plan.toEntity());
    }
    return entity;
}

} // namespace zendor::store
