/*
 * Describes the JSON of the user's own subscriptions as three nested records with a list model on
 * top. fromDataList accepts the bare list, and toEntity on the top model converts the whole tree.
 * Fields are optional throughout, so absent values remain absent on the way to the entities.
 */
#pragma once

#include "core/base/model/immutable_list.h"
#include "core/base/model/json_form.h"
#include "core/base/model/record.h"
#include "features/store/api/domain/my_subscription_entities.h"

#include <QString>

#include <optional>

namespace zendor::store {

// The innermost level, which all of its fields pass through to the entity.
struct MySubscriptionPackagesBean {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> testCount;
    ZENDOR_RECORD(MySubscriptionPackagesBean, id, title, testCount)
    ZENDOR_JSON_KEYS(MySubscriptionPackagesBean, (id, "id"), (title, "title"), (testCount, "test_count"))

    MySubscriptionPackageEntity toEntity() const;
};

// The middle level: a lesson with its own test count and the packages below it.
struct MySubscriptionLessonsBean {
    std::optional<qint64> id;
    std::optional<QString> title;
    // Decoded and kept in the record, but toEntity leaves it out.
    std::optional<qint64> parent;
    std::optional<qint64> testCount;
    std::optional<model::ImmutableList<MySubscriptionPackagesBean>> packages;
    ZENDOR_RECORD(MySubscriptionLessonsBean, id, title, parent, testCount, packages)
    ZENDOR_JSON_KEYS(MySubscriptionLessonsBean, (id, "id"), (title, "title"), (parent, "parent"),
                     (testCount, "test_count"), (packages, "packages"))

    MySubscriptionLessonEntity toEntity() const;
};

// One subscription of the user; "end_time" is an ISO time with fraction and offset.
struct MySubscriptionsListData {
    std::optional<qint64> id;
    std::optional<QString> subscribePack;
    // Like a lesson's parent, this stays in the data layer; the entity receives only endTime of
    // the two times.
    std::optional<QString> created;
    std::optional<QString> endTime;
    std::optional<QString> subscribePlan;
    // Absent and empty differ: without the key the entity has no lesson list, with [] it has an
    // empty one.
    std::optional<model::ImmutableList<MySubscriptionLessonsBean>> lessons;
    ZENDOR_RECORD(MySubscriptionsListData, id, subscribePack, created, endTime, subscribePlan, lessons)
    ZENDOR_JSON_KEYS(MySubscriptionsListData, (id, "id"), (subscribePack, "subscribe_pack"), (created, "created"),
                     (endTime, "end_time"), (subscribePlan, "subscribe_plan"), (lessons, "lessons"))

    MySubscriptionsListDataEntity toEntity() const;
};

// Exists to give the bare list a named field, which lets the same key mapping decode it as for the
// other records.
struct MySubscriptionsListModel {
    std::optional<model::ImmutableList<MySubscriptionsListData>> data;
    ZENDOR_RECORD(MySubscriptionsListModel, data)
    ZENDOR_JSON_KEYS(MySubscriptionsListModel, (data, "data"))

    // The envelope's data is a bare list of subscriptions.
    static MySubscriptionsListModel fromDataList(const Json& list);
    MySubscriptionsListEntity toEntity() const;
};

} // namespace zendor::store
