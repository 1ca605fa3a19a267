#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/devserver/clock.h"
#include "tools/devserver/envelope.h"
#include "tools/devserver/goods.h"
#include "tools/devserver/json.h"
#include "tools/devserver/money.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// A payment: a wallet charge (no items) or a purchase of its items.
struct Payment {
    UserId user = 0;
    Toman amount = 0;
    std::string purchaseType; // the return link's "purchase_type"; "wallet" for a charge
    std::vector<Item> items;
    std::optional<std::int64_t> orderId; // the cart order whose rows these items are
    std::string description; // the receipt's

    bool isCharge() const { return items.empty(); }
};

// The store's state per user: wallets, gift codes, receipts and the payments waiting at the
// fake gateway. Seeded from the seed's "store" object; every operation is atomic.
class Store {
public:
    static constexpr Toman minimumCharge = 5000;
    // The most a bank gateway takes in one payment.
    static constexpr Toman maximumCharge = 50'000'000;
    static constexpr std::chrono::minutes gatewayLifetime{15};

    // Throws SeedError for a malformed "store" object; none seeds nothing.
    Store(const Json& seed, Clock clock);

    // {"wallet_balance", "user_card_number", "withdrawal_request"}
    Json wallet(UserId user) const;
    // A pending charge; gives its gateway id.
    std::string startCharge(UserId user, Toman amount);
    // Credits the gift once per user and gives {"wallet_balance", "gift_code_amount"};
    // throws ApiError 400 for an unknown or used code.
    Json redeemGift(UserId user, const std::string& code);
    // The user's receipts, newest first.
    std::vector<Json> receipts(UserId user) const;

    // Takes the price from the wallet and adds the receipt; gives {"wallet_balance", "receipt_id"}.
    // Throws ApiError 400 when the balance is short.
    Json payFromWallet(UserId user, Toman price, const std::string& description);
    // A pending purchase at the fake gateway; gives its gateway id.
    std::string startPurchase(Payment payment);

    // The pending payment behind a live id, if any.
    std::optional<Payment> pendingPayment(const std::string& gatewayId) const;
    // Spends the id and gives its payment; none for an unknown, spent or expired id.
    std::optional<Payment> takePending(const std::string& gatewayId);
    // What the bank took: the receipt, and for a charge the credit.
    void applyGatewayPayment(const Payment& payment);

private:
    struct Wallet {
        Toman balance = 0;
        std::optional<std::string> cardNumber;
        std::set<std::string> redeemedGifts;
        std::vector<Json> receipts; // oldest first
    };
    struct Pending {
        Payment payment;
        std::chrono::steady_clock::time_point expiresAt;
    };

    Wallet& walletOf(UserId user);
    // Gives the receipt's reference.
    std::int64_t addReceipt(Wallet& wallet, UserId user, Toman price, const std::string& payType,
                            const std::string& description, bool credit, const std::string& paidTime);
    std::string startPending(Payment payment);

    const Clock clock_;
    mutable std::mutex mutex_;
    std::unordered_map<UserId, Wallet> wallets_;
    std::map<std::string, Toman> giftCodes_;
    std::unordered_map<std::string, Pending> pending_;
    std::int64_t nextReference_ = 100001;
};

// The fake gateway's page address for an id on this server ("https://127.0.0.1:<port>").
std::string fakeGatewayUrl(const std::string& origin, const std::string& gatewayId);

} // namespace zendor::devserver
