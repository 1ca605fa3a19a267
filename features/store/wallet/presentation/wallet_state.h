#pragma once

#include "core/base/model/enum.h"
#include "core/base/model/union.h"
#include "core/network/data_state.h"
#include "features/store/api/domain/wallet_entity.h"
#include "features/store/domain/payment_entity.h"

#include <QString>

#include <optional>
#include <variant>

namespace zendor::store {

// Tags each state with the request it belongs to.
enum class WalletStateRequestType { balance, charge, gift };
ZENDOR_ENUM(WalletStateRequestType, balance, charge, gift)

// The repository's answer to one of the three requests; compared by identity.
class WalletResponse {
public:
    using Balance = DataSuccess<std::optional<WalletEntity>>;
    using Charge = DataSuccess<std::optional<PaymentEntity>>;
    using Gift = DataSuccess<std::optional<GiftWalletEntity>>;

    template <class Answer>
    explicit WalletResponse(Answer answer) : answer_(std::move(answer))
    {
    }

    // The answer's data when it is of that request and has data, else null.
    template <class Entity>
    const Entity* data() const
    {
        const auto* answer = std::get_if<DataSuccess<std::optional<Entity>>>(&answer_);
        return answer && answer->data() ? &*answer->data() : nullptr;
    }

    friend bool operator==(const WalletResponse& a, const WalletResponse& b) { return a.answer_ == b.answer_; }
    friend QString zendorToText(const WalletResponse&) { return QStringLiteral("Instance of 'DataSuccess'"); }
    friend std::size_t zendorHash(const WalletResponse& value)
    {
        return std::visit([](const auto& answer) { return zendorHash(answer); }, value.answer_);
    }

private:
    std::variant<Balance, Charge, Gift> answer_;
};

namespace wallet_state {
struct initial {
    ZENDOR_CASE(WalletState, initial)
};
struct loading {
    WalletStateRequestType requestType = WalletStateRequestType::balance;
    ZENDOR_CASE(WalletState, loading, requestType)
};
struct onResponse {
    WalletResponse response;
    WalletStateRequestType requestType = WalletStateRequestType::balance;
    ZENDOR_CASE(WalletState, onResponse, response, requestType)
};
struct onError {
    DataFailed error;
    WalletStateRequestType requestType = WalletStateRequestType::balance;
    ZENDOR_CASE(WalletState, onError, error, requestType)
};
struct walletBalanceChanged {
    ZENDOR_CASE(WalletState, walletBalanceChanged)
};
} // namespace wallet_state

using WalletState = model::Union<wallet_state::initial, wallet_state::loading, wallet_state::onResponse,
                                 wallet_state::onError, wallet_state::walletBalanceChanged>;

// The request a loading, answer or failure state belongs to; none for the others.
std::optional<WalletStateRequestType> requestTypeOf(const WalletState& state);

} // namespace zendor::store
