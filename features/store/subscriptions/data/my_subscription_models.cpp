/*
 * Converts the user's subscriptions from wire models to entities, level by level: subscriptions
 * hold lessons, and lessons hold packages. entitiesOf does the step for each list by calling
 * toEntity on its elements.
 */
#include "features/store/subscriptions/data/my_subscription_models.h"

namespace zendor::store {
namespace {

// Missing lists stay missing.
template <class Bean>
auto entitiesOf(const std::optional<model::ImmutableList<Bean>>& beans)
{
    using Entity = decltype(std::declval<const Bean&>().toEntity());
    std::optional<std::vector<Entity>> entities;
    if (beans) {
        // Creates the vector before the loop, so an empty list gives an empty vector and not a
        // missing one.
        entities.emplace();
        for (const Bean& bean : *beans)
            entities->push_back(bean.toEntity());
    }
    return entities;
}

} // namespace

MySubscriptionPackageEntity MySubscriptionPackagesBean::toEntity() const
{
    return {id, title, testCount};
}

MySubscriptionLessonEntity MySubscriptionLessonsBean::toEntity() const
{
    // Values are matched by position, so their order must follow the entity's fields. parent is
    // not passed on.
    return {id, title, testCount, entitiesOf(packages)};
}

MySubscriptionsListDataEntity MySubscriptionsListData::toEntity() const
{
    return {id, subscribePack, endTime, subscribePlan, entitiesOf(lessons)};
}

MySubscriptionsListModel MySubscriptionsListModel::fromDataList(const Json& list)
{
    // Wraps the list so that the keyed decoder can read it: [a, b] becomes {"data": [a, b]}.
    return fromJson(Json{{"data", list}});
}

MySubscriptionsListEntity MySubscriptionsListModel::toEntity() const
{
    return {entitiesOf(data)};
}

} // namespace zendor::store
