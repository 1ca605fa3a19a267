#pragma once

#include "core/app/deep_links/purchase_type.h"

#include <QString>

#include <optional>

namespace zendor::store {

// What the purchase result page shows for a returning payment.
struct PurchaseOutcome {
    QString message;
    // The way on to what was bought: its title and route, or none.
    std::optional<std::pair<QString, QString>> typeButton;
};

// The middle of the success text for a type; the empty text for none.
QString purchaseSuccessMiddle(const std::optional<PurchaseType>& type);
PurchaseOutcome purchaseOutcome(bool success, const std::optional<PurchaseType>& type);

} // namespace zendor::store
