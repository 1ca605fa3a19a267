/*
 * Parameter records for listing the subscription packs, the plans of one pack and the user's own
 * subscriptions, each tied field by field to its JSON keys.
 */
#pragma once

#include "core/base/model/json_form.h"
#include "core/base/model/record.h"

#include <QString>

#include <QtGlobal>
#include <optional>

namespace zendor::store {

struct GetSubscriptionsParams {
    int page = 1;
    // Goes under the JSON key "search", not under the member's name.
    std::optional<QString> query;
    ZENDOR_RECORD(GetSubscriptionsParams, page, query)
    ZENDOR_JSON_KEYS(GetSubscriptionsParams, (page, "page"), (query, "search"))
};

struct GetSubscriptionPlansParams {
    qint64 subscribePackId = 0;
    ZENDOR_RECORD(GetSubscriptionPlansParams, subscribePackId)
    ZENDOR_JSON_KEYS(GetSubscriptionPlansParams, (subscribePackId, "subscribePackId"))
};

struct MySubscriptionsParams {
    int page = 1;
    std::optional<QString> query;
    ZENDOR_RECORD(MySubscriptionsParams, page, query)
    ZENDOR_JSON_KEYS(MySubscriptionsParams, (page, "page"), (query, "search"))
};

} // namespace zendor::store
