/*
 * Keeps wallets, gift codes, receipts and pending gateway payments in memory, filled from the seed
 * and then changed by requests. A gateway payment takes two steps: startCharge or startPurchase
 * files it under a random id, then takePending hands it out once and applyGatewayPayment books it.
 * Wallet payments and gifts are booked at once. The public operations lock one mutex, while
 * walletOf, addReceipt and startPending expect it to be held already, since std::mutex cannot be
 * locked twice by the same thread. Amounts are whole toman inside and thousands of toman in the
 * JSON.
 */
#include "tools/devserver/store.h"

#include <ctime>

#include "tools/devserver/api_error.h"
#include "tools/devserver/random_text.h"
#include "tools/devserver/seed_fields.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {
using status::badRequest;

namespace {

// Local time without a zone suffix. The text takes 19 characters and a terminator, well within the
// buffer, and localtime_r fills our own struct instead of a shared one.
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

// Runs without the lock because no other thread can hold the object yet. A malformed entry throws
// out of the constructor, so no partly seeded Store exists.
Store::Store(const Json& seed, Clock clock) : clock_(std::move(clock))
{
    using namespace seed_fields;
    if (seed.is_null())
        return;
    if (!seed.is_object())
        fail("store", "must be an object");
    const Json& wallets = listOrNone(seed, "wallets", "store");
    for (std::size_t i = 0; i < wallets.size(); ++i) {
        const std::string where = element("store.wallets", i);
        // operator[] creates the wallet on first sight; a repeated user_id overwrites the balance
        // and card of the earlier entry.
        Wallet& wallet = wallets_[requireInteger(wallets[i], "user_id", where)];
        wallet.balance = requireAmount(wallets[i], "balance", where);
        wallet.cardNumber = optionalText(wallets[i], "card_number", where);
    }
    const Json& gifts = listOrNone(seed, "gift_codes", "store");
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const std::string where = element("store.gift_codes", i);
        giftCodes_[requireText(gifts[i], "code", where)] = requireAmount(gifts[i], "amount", where);
    }
    const Json& receipts = listOrNone(seed, "receipts", "store");
    for (std::size_t i = 0; i < receipts.size(); ++i) {
        const std::string where = element("store.receipts", i);
        const Json& item = receipts[i];
        const UserId user = requireInteger(item, "user_id", where);
        // Seeded receipts are history only and leave the balance as given above. They must be
        // listed oldest first, because receipts() reverses this order. A user without a wallet
        // entry gets one with a zero balance.
        addReceipt(wallets_[user], user, requireAmount(item, "price", where), requireText(item, "pay_type", where),
                   requireText(item, "description", where), requireText(item, "transaction_type", where) == "increase",
                   requireText(item, "paid_time", where));
    }
}

Store::Wallet& Store::walletOf(UserId user)
{
    // Creates an empty wallet for an unknown user. References into an unordered_map survive later
    // insertions, so callers may keep this one while they hold the lock.
    return wallets_[user];
}

std::int64_t Store::addReceipt(Wallet& wallet, UserId user, Toman price, const std::string& payType,
                               const std::string& description, bool credit, const std::string& paidTime)
{
    // References come from one counter shared by all users: 100001, 100002 and so on. The balance
    // is not touched here, so the caller must change it under the same lock.
    const std::int64_t reference = nextReference_++;
    wallet.receipts.push_back(Json{{"customer", user},
                                   {"order", nullptr},
                                   {"paid_time", paidTime},
                                   {"pay_type", payType},
                                   {"is_paid", true},
                                   {"ref_id", reference},
                                   {"price", thousandsOfToman(price)},
                                   {"description", description},
                                   {"transaction_type", credit ? "increase" : "decrease"},
                                   {"admin_pay_type", nullptr}});
    return reference;
}

Json Store::wallet(UserId user) const
{
    const std::lock_guard lock(mutex_);
    // find rather than walletOf, so that reading creates no wallet; an unknown user sees the same
    // answer as one with an empty wallet.
    const auto found = wallets_.find(user);
    if (found == wallets_.end())
        return Json{
            {"wallet_balance", thousandsOfToman(0)}, {"user_card_number", nullptr}, {"withdrawal_request", false}};
    const Wallet& wallet = found->second;
    return Json{{"wallet_balance", thousandsOfToman(wallet.balance)},
                {"user_card_number", wallet.cardNumber ? Json(*wallet.cardNumber) : Json()},
                {"withdrawal_request", false}};
}

std::string Store::startPending(Payment payment)
{
    std::string id = randomHexText(16);
    pending_[id] = {std::move(payment), clock_() + gatewayLifetime};
    return id;
}

std::string Store::startCharge(UserId user, Toman amount)
{
    const std::lock_guard lock(mutex_);
    // The empty item list is what makes this a charge, as isCharge() tests nothing else. The
    // amount is stored as given, without a look at minimumCharge or maximumCharge.
    return startPending({user, amount, "wallet", {}, std::nullopt, texts::chargeReceipt});
}

std::string Store::startPurchase(Payment payment)
{
    const std::lock_guard lock(mutex_);
    // The payment needs at least one item, or applyGatewayPayment would treat it as a charge and
    // credit the wallet.
    return startPending(std::move(payment));
}

Json Store::redeemGift(UserId user, const std::string& code)
{
    const std::lock_guard lock(mutex_);
    const auto gift = giftCodes_.find(code);
    if (gift == giftCodes_.end())
        throw ApiError(badRequest, texts::unknownGiftCode, "gift_code");
    Wallet& wallet = walletOf(user);
    // insert both tests and marks the code, so a second try by the same user fails before any
    // money moves. The unknown-code check comes earlier and therefore creates no wallet.
    if (!wallet.redeemedGifts.insert(code).second)
        throw ApiError(badRequest, texts::usedGiftCode, "gift_code");
    wallet.balance += gift->second;
    addReceipt(wallet, user, gift->second, "wallet", texts::giftReceipt, true, isoNow());
    return Json{{"wallet_balance", thousandsOfToman(wallet.balance)},
                {"gift_code_amount", thousandsOfToman(gift->second)}};
}

std::vector<Json> Store::receipts(UserId user) const
{
    const std::lock_guard lock(mutex_);
    const auto found = wallets_.find(user);
    if (found == wallets_.end())
        return {};
    return {found->second.receipts.rbegin(), found->second.receipts.rend()};
}

std::optional<Payment> Store::pendingPayment(const std::string& gatewayId) const
{
    const std::lock_guard lock(mutex_);
    const auto found = pending_.find(gatewayId);
    // Looking does not spend the id. The end is exclusive: a payment started at 10:00 is gone at
    // exactly 10:15.
    if (found == pending_.end() || clock_() >= found->second.expiresAt)
        return std::nullopt;
    return found->second.payment;
}

std::optional<Payment> Store::takePending(const std::string& gatewayId)
{
    const std::lock_guard lock(mutex_);
    const auto found = pending_.find(gatewayId);
    if (found == pending_.end())
        return std::nullopt;
    // Moved out before erase destroys the entry, and erased before the expiry test, so an expired
    // id is removed as well. Of two simultaneous calls with one id, only one gets the payment.
    Pending pending = std::move(found->second);
    pending_.erase(found);
    if (clock_() >= pending.expiresAt)
        return std::nullopt;
    return std::move(pending.payment);
}

void Store::applyGatewayPayment(const Payment& payment)
{
    const std::lock_guard lock(mutex_);
    Wallet& wallet = walletOf(payment.user);
    // A purchase was paid at the bank, so it leaves the balance alone and only adds a "decrease"
    // receipt. Each call books again; takePending giving an id's payment once is what keeps it
    // single.
    if (payment.isCharge())
        wallet.balance += payment.amount;
    addReceipt(wallet, payment.user, payment.amount, "webgate", payment.description, payment.isCharge(), isoNow());
}

Json Store::payFromWallet(UserId user, Toman price, const std::string& description)
{
    const std::lock_guard lock(mutex_);
    Wallet& wallet = walletOf(user);
    // Test and deduction share one lock, so two payments cannot both spend the same money. A
    // balance equal to the price is enough: 30,000 against 30,000 leaves 0.
    if (wallet.balance < price)
        throw ApiError(badRequest, texts::walletTooLow, "pay_type");
    wallet.balance -= price;
    const std::int64_t receipt = addReceipt(wallet, user, price, "wallet", description, false, isoNow());
    return Json{
        {"redirect_url", nullptr}, {"receipt_id", receipt}, {"wallet_balance", thousandsOfToman(wallet.balance)}};
}

std::string fakeGatewayUrl(const std::string& origin, const std::string& gatewayId)
{
    return origin + "/fake-gateway/" + gatewayId;
}

} // namespace zendor::devserver
