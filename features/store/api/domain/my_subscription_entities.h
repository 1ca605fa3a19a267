/*
 * Holds the user's subscriptions as nested plain data: a list of subscriptions, each with its
 * lessons, each lesson with its packages. MySubscriptionDetailRows carries one level of that tree
 * to a detail page. All fields are optional, so code that reads them must handle a missing value,
 * and a missing list is not the same as an empty one.
 */
#pragma once

#include "core/base/model/record.h"

#include <QString>

#include <QtGlobal>
#include <optional>
#include <vector>

namespace zendor::store {

// A package a subscribed lesson opens.
struct MySubscriptionPackageEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> testCount;
    ZENDOR_RECORD(MySubscriptionPackageEntity, id, title, testCount)
};

// A lesson of a subscription; the lessons form a flat list.
struct MySubscriptionLessonEntity {
    std::optional<qint64> id;
    std::optional<QString> title;
    std::optional<qint64> testCount;
    std::optional<std::vector<MySubscriptionPackageEntity>> packages;
    ZENDOR_RECORD(MySubscriptionLessonEntity, id, title, testCount, packages)
};

// One subscription of the user, with the lessons it covers.
struct MySubscriptionsListDataEntity {
    std::optional<qint64> id;
    std::optional<QString> subscribePack;
    // Kept as text; nothing here parses it as a date.
    std::optional<QString> endTime;
    std::optional<QString> subscribePlan;
    std::optional<std::vector<MySubscriptionLessonEntity>> lessons;
    ZENDOR_RECORD(MySubscriptionsListDataEntity, id, subscribePack, endTime, subscribePlan, lessons)
};

struct MySubscriptionsListEntity {
    std::optional<std::vector<MySubscriptionsListDataEntity>> data;
    ZENDOR_RECORD(MySubscriptionsListEntity, data)
};

// The rows of a detail page: a subscription's lessons, or a lesson's packages.
struct MySubscriptionDetailRows {
    // The two factories below fill one list and leave the other none, which tells the kinds of
    // rows apart. An empty list still counts as filled.
    std::optional<std::vector<MySubscriptionLessonEntity>> lessons;
    std::optional<std::vector<MySubscriptionPackageEntity>> packages;
    ZENDOR_RECORD(MySubscriptionDetailRows, lessons, packages)

    static MySubscriptionDetailRows ofLessons(std::vector<MySubscriptionLessonEntity> rows)
    {
        // The values follow the order of the fields, lessons first, so reordering the fields means
        // changing both factories. The rows are taken by value and moved, which spares a second
        // copy.
        return {std::move(rows), std::nullopt};
    }
    static MySubscriptionDetailRows ofPackages(std::vector<MySubscriptionPackageEntity> rows)
    {
        return {std::nullopt, std::move(rows)};
    }
};

} // namespace zendor::store
