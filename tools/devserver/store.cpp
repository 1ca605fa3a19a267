#include "tools/devserver/store.h"

#include <ctime>

#include "tools/devserver/api_error.h"
#include "tools/devserver/random_text.h"
#include "tools/devserver/seed.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

const Json& listOr(const Json& seed, const char* key)
{
    static const Json empty = Json::array();
    if (!seed.contains(key))
        return empty;
    if (!seed.at(key).is_array())
        throw SeedError(std::string("seed: store.") + key + " must be a list");
    return seed.at(key);
}

template <typename T>
T required(const Json& item, const char* list, const char* key)
{
    if (!item.is_object() || !item.contains(key) || item.at(key).is_null())
        throw SeedError(std::string("seed: store.") + list + "[]." + key + " is missing");
    try {
        return item.at(key).get<T>();
    } catch (const Json::exception&) {
        throw SeedError(std::string("seed: store.") + list + "[]." + key + " has the wrong kind");
    }
}

std::string isoNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

Store::Store(const Json& seed, Clock clock) : clock_(std::move(clock))
{
    if (seed.is_null())
        return;
    if (!seed.is_object())
        throw SeedError("seed: store must be an object");
    for (const Json& item : listOr(seed, "wallets")) {
        Wallet& wallet = wallets_[required<std::int64_t>(item, "wallets", "user_id")];
        wallet.balance = required<double>(item, "wallets", "balance");
        if (item.contains("card_number") && !item.at("card_number").is_null())
            wallet.cardNumber = required<std::string>(item, "wallets", "card_number");
    }
    for (const Json& item : listOr(seed, "gift_codes"))
        giftCodes_[required<std::string>(item, "gift_codes", "code")] = required<double>(item, "gift_codes", "amount");
    for (const Json& item : listOr(seed, "receipts")) {
        const auto user = required<std::int64_t>(item, "receipts", "user_id");
        const bool credit = required<std::string>(item, "receipts", "transaction_type") == "increase";
        Json row{{"customer", user},
                 {"order", nullptr},
                 {"paid_time", required<std::string>(item, "receipts", "paid_time")},
                 {"pay_type", required<std::string>(item, "receipts", "pay_type")},
                 {"is_paid", true},
                 {"ref_id", nextReference_++},
                 {"price", required<double>(item, "receipts", "price")},
                 {"description", required<std::string>(item, "receipts", "description")},
                 {"transaction_type", credit ? "increase" : "decrease"},
                 {"admin_pay_type", nullptr}};
        wallets_[user].receipts.push_back(std::move(row));
    }
}

Store::Wallet& Store::walletOf(UserId user)
{
    return wallets_[user];
}

std::int64_t Store::addReceipt(Wallet& wallet, UserId user, double price, const std::string& payType,
                               const std::string& description, bool credit)
{
    const std::int64_t reference = nextReference_++;
    wallet.receipts.push_back(Json{{"customer", user},
                                   {"order", nullptr},
                                   {"paid_time", isoNow()},
                                   {"pay_type", payType},
                                   {"is_paid", true},
                                   {"ref_id", reference},
                                   {"price", price},
                                   {"description", description},
                                   {"transaction_type", credit ? "increase" : "decrease"},
                                   {"admin_pay_type", nullptr}});
    return reference;
}

Json Store::wallet(UserId user) const
{
    const std::lock_guard lock(mutex_);
    const auto found = wallets_.find(user);
    if (found == wallets_.end())
        return Json{{"wallet_balance", 0}, {"user_card_number", nullptr}, {"withdrawal_request", false}};
    const Wallet& wallet = found->second;
    return Json{{"wallet_balance", wallet.balance},
                {"user_card_number", wallet.cardNumber ? Json(*wallet.cardNumber) : Json()},
                {"withdrawal_request", false}};
}

std::string Store::startCharge(UserId user, double amount)
{
    const std::lock_guard lock(mutex_);
    std::string id = randomHexText(16);
    pending_[id] = {{user, amount, "wallet", {}, std::nullopt, texts::chargeReceipt}, clock_() + gatewayLifetime};
    return id;
}

Json Store::redeemGift(UserId user, const std::string& code)
{
    const std::lock_guard lock(mutex_);
    const auto gift = giftCodes_.find(code);
    if (gift == giftCodes_.end())
        throw ApiError(badRequest, texts::unknownGiftCode, "gift_code");
    Wallet& wallet = walletOf(user);
    if (!wallet.redeemedGifts.insert(code).second)
        throw ApiError(badRequest, texts::usedGiftCode, "gift_code");
    wallet.balance += gift->second;
    addReceipt(wallet, user, gift->second, "wallet", texts::giftReceipt, true);
    return Json{{"wallet_balance", wallet.balance}, {"gift_code_amount", gift->second}};
}

Json Store::receipts(UserId user, int page, PageInfo& pageInfo) const
{
    const std::lock_guard lock(mutex_);
    Json rows = Json::array();
    const auto found = wallets_.find(user);
    const std::vector<Json> none;
    const std::vector<Json>& all = found == wallets_.end() ? none : found->second.receipts;
    const int total = static_cast<int>(all.size());
    pageInfo = {total, receiptsPerPage, page, std::max(1, (total + receiptsPerPage - 1) / receiptsPerPage)};
    for (int index = (page - 1) * receiptsPerPage; index < std::min(total, page * receiptsPerPage); ++index)
        rows.push_back(all[static_cast<std::size_t>(total - 1 - index)]);
    return rows;
}

std::optional<PendingPayment> Store::pendingPayment(const std::string& gatewayId) const
{
    const std::lock_guard lock(mutex_);
    const auto found = pending_.find(gatewayId);
    if (found == pending_.end() || clock_() >= found->second.expiresAt)
        return std::nullopt;
    return found->second.payment;
}

std::optional<PendingPayment> Store::finishPayment(const std::string& gatewayId, bool pay)
{
    const std::lock_guard lock(mutex_);
    const auto found = pending_.find(gatewayId);
    if (found == pending_.end())
        return std::nullopt;
    const Pending pending = found->second;
    pending_.erase(found);
    if (clock_() >= pending.expiresAt)
        return std::nullopt;
    if (!pay)
        return pending.payment;
    const PendingPayment& payment = pending.payment;
    Wallet& wallet = walletOf(payment.user);
    const bool charge = payment.purchaseType == "wallet";
    if (charge)
        wallet.balance += payment.amount;
    addReceipt(wallet, payment.user, payment.amount, "webgate", charge ? texts::chargeReceipt : payment.description,
               charge);
    return payment;
}

Json Store::payFromWallet(UserId user, double price, const std::string& description)
{
    const std::lock_guard lock(mutex_);
    Wallet& wallet = walletOf(user);
    if (wallet.balance < price)
        throw ApiError(badRequest, texts::walletTooLow, "pay_type");
    wallet.balance -= price;
    const std::int64_t receipt = addReceipt(wallet, user, price, "wallet", description, false);
    return Json{{"redirect_url", nullptr}, {"receipt_id", receipt}, {"wallet_balance", wallet.balance}};
}

std::string Store::startPurchase(PendingPayment payment)
{
    const std::lock_guard lock(mutex_);
    std::string id = randomHexText(16);
    pending_[id] = {std::move(payment), clock_() + gatewayLifetime};
    return id;
}

std::string fakeGatewayUrl(const std::string& host, const std::string& gatewayId)
{
    return "https://" + host + "/fake-gateway/" + gatewayId;
}

} // namespace zendor::devserver
