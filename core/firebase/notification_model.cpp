/*
 * Turns a push message's key-value data into a typed notification record. fromMap reads one key
 * after another and the helpers settle the two values that need a decision, the banner address and
 * the type. Data that is not an object yields the empty model, which isEmpty recognises.
 */
#include "core/firebase/notification_model.h"

#include "core/base/guarded_zone.h"
#include "core/firebase/notifications_log.h"

#include <QLoggingCategory>

namespace zendor {
namespace {

const QString kMessageType = QStringLiteral("Message");

// "bannerImageUrl", else the Android part's "imageUrl" (a notification turned into a map).
std::optional<QString> bannerOf(const Json& map)
{
    if (std::optional<QString> banner = json::optionalString(map, "bannerImageUrl"))
        return banner;
    const Json* android = json::optionalObject(map, "android");
    return android ? json::optionalString(*android, "imageUrl") : std::nullopt;
}

// "Message" is a message; any other present value an advertisement.
std::optional<NotificationType> typeOf(const Json& map)
{
    const Json* type = json::presentValue(map, "type");
    if (!type)
        return std::nullopt;
    // The comparison is exact: "message" in lower case or the number 5 counts as an advertisement,
    // while an absent type stays unset.
    const bool isMessage = type->is_string() && json::toQString(*type) == kMessageType;
    return isMessage ? NotificationType::message : NotificationType::advertise;
}

} // namespace

NotificationModel NotificationModel::fromMap(const Json& map)
{
    NotificationModel model;
    if (!map.is_object())
        return model;
    try {
        // The order of these reads decides what survives a bad value: if "smallImageUrl" has the
        // wrong kind, title and body are kept, and banner, address and type stay unset.
        model.title = json::optionalString(map, "title");
        model.body = json::optionalString(map, "body");
        model.smallImageUrl = json::optionalString(map, "smallImageUrl");
        model.bannerImageUrl = bannerOf(map);
        model.url = json::optionalString(map, "url");
        model.type = typeOf(map);
    } catch (const json::KindError&) {
        qCWarning(lcNotifications).noquote() << errorText(std::current_exception());
    }
    return model;
}

bool NotificationModel::isEmpty() const
{
    return *this == NotificationModel{};
}

} // namespace zendor
