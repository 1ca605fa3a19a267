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
#include "tools/devserver/json.h"
#include "tools/devserver/token_store.h"

namespace zendor::devserver {

// One thing a payment buys: "quiz_package" and its id.
struct PurchasedItem {
    std::string type;
    std::int64_t id = 0;
};

// What the fake gateway shows and what its "pay" applies.
struct PendingPayment {
    UserId user = 0;
    double amount = 0; // thousands of toman
    std::string purchaseType; // the return link's "purchase_type"; "wallet" for a charge
    std::vector<PurchasedItem> items; // what a purchase grants
    std::optional<std::int64_t> orderId; // the cart's order, emptied once paid
    std::string description; // the purchase's receipt
};

// The store's state per user: wallets, gift codes, receipts and the payments waiting at the
// fake gateway. Seeded from the seed's "store" object; every operation is atomic.
class Store {
public:
    static constexpr int receiptsPerPage = 20;
    static constexpr double minimumCharge = 5; // thousands of toman
    static constexpr std::chrono::minutes gatewayLifetime{15};

    // Throws SeedError for a malformed "store" object; none seeds nothing.
    Store(const Json& seed, Clock clock);

    // {"wallet_balance", "user_card_number", "withdrawal_request"}
    Json wallet(UserId user) const;
    // A pending charge; gives its gateway id.
    std::string startCharge(UserId user, double amount);
    // Credits the gift once per user and gives {"wallet_balance", "gift_code_amount"};
    // throws ApiError 400 for an unknown or used code.
    Json redeemGift(UserId user, const std::string& code);
    // Newest first.
    Json receipts(UserId user, int page, PageInfo& pageInfo) const;

    // Takes the price from the wallet and adds the receipt; gives {"wallet_balance", "receipt_id"}.
    // Throws ApiError 400 when the balance is short.
    Json payFromWallet(UserId user, double price, const std::string& description);
    // A pending purchase at the fake gateway; gives its gateway id.
    std::string startPurchase(PendingPayment payment);

    // The pending payment behind a live id, if any.
    std::optional<PendingPayment> pendingPayment(const std::string& gatewayId) const;
    // Spends the id: applies the payment when `pay`, else drops it. None for an unknown,
    // spent or expired id.
    std::optional<PendingPayment> finishPayment(const std::string& gatewayId, bool pay);

private:
    struct Wallet {
        double balance = 0;
        std::optional<std::string> cardNumber;
        std::set<std::string> redeemedGifts;
        std::vector<Json> receipts; // oldest first
    };
    struct Pending {
        PendingPayment payment;
        std::chrono::steady_clock::time_point expiresAt;
    };

    Wallet& walletOf(UserId user);
    // Gives the receipt's reference.
    std::int64_t addReceipt(Wallet& wallet, UserId user, double price, const std::string& payType,
                            const std::string& description, bool credit);

    const Clock clock_;
    mutable std::mutex mutex_;
    std::unordered_map<UserId, Wallet> wallets_;
    std::map<std::string, double> giftCodes_;
    std::unordered_map<std::string, Pending> pending_;
    std::int64_t nextReference_ = 100001;
};

// The fake gateway's page address for an id, on the host the request came to.
std::string fakeGatewayUrl(const std::string& host, const std::string& gatewayId);

} // namespace zendor::devserver
