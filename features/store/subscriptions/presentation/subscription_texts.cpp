/*
 * Joins a subscription message from fixed Persian wording, a plan title, a pack name and an
 * ending.
 */
#include "features/store/subscriptions/presentation/subscription_texts.h"

namespace zendor::store::subscription_texts {

QString planMessage(const QString& planTitle, const QString& packName, const QString& ending)
{
    return QStringLiteral("اشتراک ") + planTitle + QStringLiteral(" - ") + packName + ending;
}

} // namespace zendor::store::subscription_texts
