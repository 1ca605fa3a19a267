#pragma once

#include "core/base/json.h"
#include "core/base/model/enum.h"
#include "core/base/model/record.h"

#include <QString>

#include <optional>

namespace zendor {

enum class NotificationType { message, advertise };
ZENDOR_ENUM(NotificationType, message, advertise)

// One notification's content, read from a push message's data.
struct NotificationModel {
    std::optional<qint64> id; // only from the older-iOS foreground callback
    std::optional<QString> payload; // likewise
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> smallImageUrl;
    std::optional<QString> bannerImageUrl;
    std::optional<QString> url;
    std::optional<NotificationType> type;
    ZENDOR_RECORD(NotificationModel, id, payload, title, body, smallImageUrl, bannerImageUrl, url, type)

    // Reads the keys in order; a value of the wrong kind stops the reading,
    // is logged, and leaves the fields read before it. Read by hand, not from a key table:
    // besides that rule, the banner falls back to the Android part's "imageUrl" and any
    // "type" but "Message" is an advertisement.
    static NotificationModel fromMap(const Json& map);

    bool isEmpty() const;
};

} // namespace zendor
