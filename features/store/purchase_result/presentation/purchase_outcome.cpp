/*
 * Turns a payment's success flag and purchase type into the text to show and an optional button to
 * what was bought. Failure is settled first, then the wallet, and the remaining types share one
 * sentence with a middle part of their own.
 */
#include "features/store/purchase_result/presentation/purchase_outcome.h"

#include "core/app/navigation/core_routes.h"
#include "features/question_bank/api/routes.h"
#include "features/store/api/routes.h"

namespace zendor::store {

QString purchaseSuccessMiddle(const std::optional<PurchaseType>& type)
{
    if (!type)
        return {};
    switch (*type) {
    case PurchaseType::cartOrder:
        return QStringLiteral("سبد");
    case PurchaseType::quizPackage:
        return QStringLiteral("برای خرید بسته");
    case PurchaseType::subscribePack:
        return QStringLiteral("برای خرید اشتراک");
    case PurchaseType::exam:
        return QStringLiteral("برای خرید آزمون آنلاین");
    case PurchaseType::wallet:
        // Leads to the empty text; purchaseOutcome answers for a paid wallet before it asks for a
        // middle.
        break;
    }
    return {};
}

PurchaseOutcome purchaseOutcome(bool success, const std::optional<PurchaseType>& type)
{
    if (!success)
        return {QStringLiteral("پرداخت ناموفق بود"), std::nullopt};
    // An empty optional equals no type, so a purchase of unknown type passes this and the tests
    // below and gets no button.
    if (type == PurchaseType::wallet)
        return {QStringLiteral("شارژ کیف پول با موفقیت انجام شد"), std::nullopt};
    PurchaseOutcome outcome{
        QStringLiteral("پرداخت ") + purchaseSuccessMiddle(type) + QStringLiteral(" با موفقیت انجام شد"), std::nullopt};
    if (type == PurchaseType::quizPackage)
        outcome.typeButton = {QStringLiteral("بسته های خریداری شده"), routes::purchasedPackages};
    else if (type == PurchaseType::subscribePack)
        outcome.typeButton = {QStringLiteral("اشتراک های من"), routes::mySubscriptions};
    else if (type == PurchaseType::exam)
        outcome.typeButton = {QStringLiteral("آزمون های آنلاین من"), routes::myOnlineExamList};
    return outcome;
}

} // namespace zendor::store
