/*
 * Keeps a copy of the wallet in the preferences as JSON text and reads its balance back. Writing
 * goes through saveWalletInfo and reading through getWalletInfo, so the rules on the card number
 * and on unreadable text hold for the other functions too. Amounts are converted between toman and
 * the stored unit on the way in and out.
 */
#include "features/store/api/data/wallet_info.h"

#include "core/base/json.h"
#include "core/utils/money.h"
#include "features/store/store_log.h"

namespace zendor::store {

void saveWalletInfo(AppPreferences& preferences, const std::optional<WalletModel>& wallet,
                    AccountSession::Stamp session)
{
    // Stays null without a wallet, so the text "null" is stored and later read back as none.
    Json stored = nullptr;
    if (wallet) {
        // The card number stays on the server and on screen, never in the preferences file.
        WalletModel withoutCard = *wallet;
        withoutCard.userCardNumber.reset();
        stored = withoutCard.toJson();
    }
    preferences.setForAccount(session, preference_keys::walletInfo, QString::fromStdString(stored.dump()));
}

std::optional<WalletModel> getWalletInfo(AppPreferences& preferences)
{
    const std::optional<QString> text = preferences.getString(preference_keys::walletInfo);
    if (!text)
        return std::nullopt;
    // An exception from the parsing, from fromJson or from the amount's conversion ends in the
    // catch below, so callers see unreadable text as no wallet.
    try {
        const Json stored = json::parse(text->toStdString());
        if (stored.is_null())
            return std::nullopt;
        WalletModel wallet = WalletModel::fromJson(stored);
        // Refused here, where it is read, rather than by whoever shows the balance.
        if (wallet.walletBalance)
            tomanFromApiAmount(*wallet.walletBalance);
        return wallet;
    } catch (const std::exception& error) {
        qCWarning(lcStore) << "The stored wallet cannot be read:" << error.what();
        return std::nullopt;
    }
}

void updateWalletInfoBalance(AppPreferences& preferences, qint64 balanceToman, AccountSession::Stamp session)
{
    // Reads before writing so that the withdrawal flag survives a change of balance.
    WalletModel wallet = getWalletInfo(preferences).value_or(WalletModel{});
    // The stored unit is thousands: 25000 toman is kept as 25.
    wallet.walletBalance = apiAmountFromToman(balanceToman);
    saveWalletInfo(preferences, wallet, session);
}

qint64 walletBalanceToman(AppPreferences& preferences)
{
    const std::optional<WalletModel> wallet = getWalletInfo(preferences);
    if (!wallet || !wallet->walletBalance)
        return 0;
    return tomanFromApiAmount(*wallet->walletBalance);
}

QString formatWalletBalance(AppPreferences& preferences)
{
    return formatPrice(static_cast<double>(walletBalanceToman(preferences)));
}

} // namespace zendor::store
