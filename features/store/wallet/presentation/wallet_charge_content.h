/*
 * Declares the wallet sheet's widget, its collaborators and the child widgets it drives. The
 * constructor builds all rows and then subscribes to the controller, so the accessors return real
 * widgets once it has finished. Private handlers carry the flow from a press to a request and from
 * a state back to the widgets.
 */
#pragma once

#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "features/store/wallet/presentation/wallet_controller.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace zendor {
class AppTextField;
class PrimaryButton;
class TextLabel;
} // namespace zendor

namespace zendor::store {

class BusyButton;

// The sheet's content: redeem a gift code, or choose an amount and pay at the gateway.
class WalletChargeContent : public QWidget {
    Q_OBJECT
public:
    // Whole toman, and inclusive: exactly 5,000 may be paid.
    static constexpr qint64 kMinimumChargeToman = 5000;

    WalletChargeContent(QPointer<QWidget> context, std::shared_ptr<WalletController> controller,
                        std::shared_ptr<AppPreferences> preferences, std::shared_ptr<AppUtil> appUtil,
                        QWidget* parent = nullptr);

    // The accessors hand out pointers that stay owned by the widget tree; callers must not delete
    // them.
    AppTextField* giftField() const { return giftField_; }
    BusyButton* confirmButton() const { return confirm_; }
    TextLabel* balanceLabel() const { return balance_; }
    QList<PrimaryButton*> presetButtons() const { return presets_; }
    PrimaryButton* plusButton() const { return plus_; }
    PrimaryButton* minusButton() const { return minus_; }
    QLineEdit* amountField() const { return amount_; }
    BusyButton* payButton() const { return pay_; }

private:
    QWidget* buildGiftRow();
    QWidget* buildBalanceRow();
    QWidget* buildPresetRow();
    QWidget* buildAmountRow();
    void writeAmount(const QString& text);
    void reformatAmount(const QString& edited);
    void pay();
    void confirmGift();
    void onState(const WalletState& state);
    void onCharged(const WalletResponse& response);
    void onGiftRedeemed(const WalletResponse& response);
    void showBalance();
    QWidget* messageContext();

    // Weak, because the context belongs to someone else and may be destroyed while the sheet or a
    // request is still alive.
    QPointer<QWidget> context_;
    std::shared_ptr<WalletController> controller_;
    std::shared_ptr<AppPreferences> preferences_;
    // A gift's balance is kept for the account that redeemed it only.
    const AccountSession::Stamp session_ = AccountSession::current();
    std::shared_ptr<AppUtil> appUtil_;
    // The widget pointers are null until the constructor's build steps assign them, so no handler
    // may run before that.
    AppTextField* giftField_ = nullptr;
    BusyButton* confirm_ = nullptr;
    TextLabel* balance_ = nullptr;
    QList<PrimaryButton*> presets_;
    PrimaryButton* plus_ = nullptr;
    PrimaryButton* minus_ = nullptr;
    QLineEdit* amount_ = nullptr;
    BusyButton* pay_ = nullptr;
    // True only while reformatAmount replaces the text.
    bool reformatting_ = false;
};

} // namespace zendor::store
