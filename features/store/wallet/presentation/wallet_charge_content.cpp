/*
 * Builds the scrolling sheet for gift codes and wallet charges and connects it to the
 * WalletController. User actions start controller tasks, and their progress comes back through
 * onState, which picks the button and the follow-up by request type. The text of the amount field
 * is the only record of the chosen amount: the presets and the plus and minus buttons write it,
 * and pay() reads it back. The balance label is filled from the stored preferences rather than
 * from a state, so a new balance must be stored before the label is refreshed.
 */
#include "features/store/wallet/presentation/wallet_charge_content.h"

#include "core/base/detached_task.h"
#include "core/utils/bidi.h"
#include "core/utils/money.h"
#include "core/widget/app_text_field.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/primary_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/presentation/busy_button.h"
#include "features/store/presentation/payment_gateway.h"
#include "features/store/presentation/store_texts.h"
#include "features/store/wallet/presentation/amount_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::store {
namespace {

// Names the limit of 5 thousand toman in words, so it must change together with
// kMinimumChargeToman.
const QString kMinimumAmountMessage = QStringLiteral("حداقل مبلغ باید 5 هزار تومان باشد");
constexpr int kSideMargin = 26;
constexpr int kPayButtonInset = 175;

// A gift without an amount is announced as 0 toman.
QString giftMessage(const GiftWalletEntity& gift)
{
    return QStringLiteral("تبریک! مبلغ ") + formatPrice(static_cast<double>(gift.giftCodeAmount.value_or(0))) +
           QStringLiteral(" تومان به کیف پول شما اضافه شد");
}

// Constructing the layout with the row installs it there, and the row then owns it.
QHBoxLayout* bareRow(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::noMargins);
    return layout;
}

} // namespace

WalletChargeContent::WalletChargeContent(QPointer<QWidget> context, std::shared_ptr<WalletController> controller,
                                         std::shared_ptr<AppPreferences> preferences, std::shared_ptr<AppUtil> appUtil,
                                         QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      controller_(std::move(controller)),
      preferences_(std::move(preferences)),
      appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("walletChargeSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    auto* scroll = buildScrollBody({}, this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kSideMargin, Spacing::px8, kSideMargin, Spacing::px16);
    column->setSpacing(Spacing::px16);
    // The rows are created as children of this widget; adding them to the column moves them under
    // body, so they scroll with it.
    column->addWidget(buildGiftRow());
    column->addWidget(buildBalanceRow());
    column->addWidget(buildPresetRow());
    column->addWidget(buildAmountRow());
    // Without a context the width falls back to 420, which gives a button of 420 - 175 = 245.
    // Windows narrower than 295 get the floor of 120.
    const int windowWidth = context_ ? context_->window()->width() : 420;
    pay_ = new BusyButton({.title = QStringLiteral("پرداخت"),
                           .onPressed = [this] { pay(); },
                           .size = QSize(std::max(120, windowWidth - kPayButtonInset), 55)},
                          QStringLiteral("پرداخت"), body);
    column->addWidget(pay_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Listening comes last because onState uses the buttons and the balance label created above.
    controller_->listen(this, [this](const WalletState& state) { onState(state); });
}

QWidget* WalletChargeContent::buildGiftRow()
{
    auto* row = new QWidget(this);
    QHBoxLayout* layout = bareRow(row);
    layout->setSpacing(Spacing::px8);
    // Finishing the edit in the field confirms the code just as the button beside it does. If both
    // fire for one code, the controller ignores the second while the first is running.
    giftField_ =
        new AppTextField({.label = QStringLiteral("کد هدیه"), .onEditingComplete = [this] { confirmGift(); }}, row);
    giftField_->setMaximumHeight(45);
    layout->addWidget(giftField_, 1);
    confirm_ = new BusyButton({.title = QStringLiteral("تایید"), .onPressed = [this] { confirmGift(); }},
                              QStringLiteral("تایید کد هدیه"), row);
    layout->addWidget(confirm_);
    return row;
}

QWidget* WalletChargeContent::buildBalanceRow()
{
    auto* row = new QWidget(this);
    QHBoxLayout* layout = bareRow(row);
    layout->addWidget(new TextLabel(
        QStringLiteral("موجودی فعلی"), [](const AppTextStyles& s) { return s.px14; }, row));
    layout->addStretch(1);
    balance_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, row);
    balance_->setObjectName(QStringLiteral("walletBalance"));
    layout->addWidget(balance_);
    // Fills the label from the stored wallet at once, before any request has been answered.
    showBalance();
    return row;
}

QWidget* WalletChargeContent::buildPresetRow()
{
    auto* row = new QWidget(this);
    QHBoxLayout* layout = bareRow(row);
    // Each title must state the same amount as the number beside it, since only the number reaches
    // the field.
    const std::pair<const char*, qint64> presets[] = {
        {"20.000 تومان", 20000}, {"50.000 تومان", 50000}, {"100.000 تومان", 100000}};
    for (const auto& [title, toman] : presets) {
        const QString label = QString::fromUtf8(title);
        // The field's text is later read by amount_text, which strips commas and nothing else, so
        // formatPrice has to deliver Latin digits with commas at most.
        auto* button = new PrimaryButton({.title = label,
                                          .onPressed = [this, toman] { writeAmount(formatPrice(double(toman))); },
                                          .size = QSize(0, 55)},
                                         row);
        button->setAccessibleName(label);
        presets_.append(button);
        // The three share the row, each at least as wide as its label.
        button->setMinimumWidth(button->sizeHint().width());
        layout->addWidget(button, 1);
    }
    return row;
}

QWidget* WalletChargeContent::buildAmountRow()
{
    auto* row = new QWidget(this);
    QHBoxLayout* layout = bareRow(row);
    // amount_ is created only after this button, which is fine because the lambda looks it up when
    // pressed, not now.
    plus_ = new PrimaryButton({.iconAsset = QStringLiteral("assets/images/ic_plus.svg"),
                               .onPressed = [this] { writeAmount(amount_text::plusThousand(amount_->text())); },
                               .size = QSize(40, 40)},
                              row);
    plus_->setAccessibleName(QStringLiteral("افزایش مبلغ"));
    amount_ = new QLineEdit(row);
    amount_->setObjectName(QStringLiteral("chargeAmount"));
    amount_->setAccessibleName(QStringLiteral("مبلغ دلخواه (تومان)"));
    amount_->setPlaceholderText(QStringLiteral("مبلغ دلخواه (تومان)"));
    amount_->setAlignment(Qt::AlignCenter);
    amount_->setFrame(false);
    amount_->setInputMethodHints(Qt::ImhDigitsOnly);
    // Keeps the grouped number and the cursor movement left to right, whatever direction the
    // surrounding window has.
    amount_->setLayoutDirection(Qt::LeftToRight);
    // textEdited, unlike textChanged, is not emitted by setText. Amounts written by the buttons
    // therefore skip the reformatting.
    connect(amount_, &QLineEdit::textEdited, this, &WalletChargeContent::reformatAmount);
    connect(amount_, &QLineEdit::returnPressed, this, &WalletChargeContent::pay);
    minus_ = new PrimaryButton({.iconAsset = QStringLiteral("assets/images/ic_minus.svg"),
                                .onPressed =
                                    [this] {
                                        // An empty field yields none and stays as it is. An empty
                                        // string is a real result and clears the field.
                                        if (const auto next = amount_text::minusThousand(amount_->text()))
                                            writeAmount(*next);
                                    },
                                .size = QSize(40, 40)},
                               row);
    minus_->setAccessibleName(QStringLiteral("کاهش مبلغ"));
    layout->addWidget(plus_);
    layout->addWidget(amount_, 1);
    layout->addWidget(minus_);
    return row;
}

// Nothing reformats text written here, so callers must pass it already grouped.
void WalletChargeContent::writeAmount(const QString& text)
{
    amount_->setText(text);
    amount_->deselect();
}

// Runs on the user's own changes only; characters other than digits never reach the text.
void WalletChargeContent::reformatAmount(const QString& edited)
{
    // Stops a nested call while the text is being replaced below.
    if (reformatting_)
        return;
    reformatting_ = true;
    // Filtering comes first, so a stray letter is dropped instead of making the number unreadable:
    // "1234a" becomes "1234" and then "1,234".
    const QString next = amount_text::reformat(amount_text::keepDigits(edited));
    amount_->setText(next);
    // The cursor goes to the end after each edit, even one made in the middle, as regrouping may
    // have shifted the digits.
    amount_->setCursorPosition(static_cast<int>(next.size()));
    reformatting_ = false;
}

// Starts a charge for the amount in the field. Empty or unreadable text reads as 0, so it is
// turned away by the same minimum check and message as a small amount; 4,999 is refused and 5,000
// passes.
void WalletChargeContent::pay()
{
    const qint64 toman = amount_text::read(amount_->text());
    if (toman < kMinimumChargeToman) {
        appUtil_->showToast(messageContext(), kMinimumAmountMessage, ToastTone::danger);
        return;
    }
    // No check for a running charge is needed here, because the controller ignores a second one.
    startDetached(controller_->chargeWallet(toman));
}

void WalletChargeContent::confirmGift()
{
    const QString code = giftField_->text();
    // Trimming serves this test only; the code is passed on with its spaces.
    if (code.trimmed().isEmpty())
        return;
    // The on-screen keyboard goes; the focus stays where the keyboard user is.
    KeyboardPort::system().hide();
    startDetached(controller_->redeemGiftCode(code));
}

// Takes every state of the controller and routes it by request type. Balance states touch only the
// label, while charge and gift states also drive their button, failure message and follow-up.
void WalletChargeContent::onState(const WalletState& state)
{
    // This state carries no request type, so it has to be handled before the type check below,
    // which would drop it.
    if (state.is<wallet_state::walletBalanceChanged>()) {
        showBalance();
        return;
    }
    const std::optional<WalletStateRequestType> type = requestTypeOf(state);
    if (!type)
        return;
    // The balance request has no button, and its failure is silent: the label keeps the stored
    // value.
    if (*type == WalletStateRequestType::balance) {
        if (state.is<wallet_state::onResponse>())
            showBalance();
        return;
    }
    // Balance has returned above, so whatever is not a charge is a gift.
    BusyButton* button = *type == WalletStateRequestType::charge ? pay_ : confirm_;
    // Loading makes the button busy, and a response or an error frees it again, so both outcomes
    // leave it usable.
    button->setBusy(state.is<wallet_state::loading>());
    if (const auto* failed = state.as<wallet_state::onError>()) {
        appUtil_->showFailureMessage(messageContext(), failed->error.error(), true);
        // The server may have acted before its answer was lost: show the balance it holds.
        if (*type == WalletStateRequestType::gift)
            startDetached(controller_->getWalletBalance());
    }
    // A response leads either to the gateway or to a new stored balance, depending on which
    // request it answers.
    if (const auto* answered = state.as<wallet_state::onResponse>()) {
        if (*type == WalletStateRequestType::charge)
            onCharged(answered->response);
        else
            onGiftRedeemed(answered->response);
    }
}

// A charge is not finished by its answer: the answer only supplies the address where the user
// pays. Without a payment or its redirect address there is nothing to open, and the user is told
// so.
void WalletChargeContent::onCharged(const WalletResponse& response)
{
    const PaymentEntity* payment = response.data<PaymentEntity>();
    if (!payment || !payment->redirectUrl) {
        appUtil_->showToast(messageContext(), store_texts::incompleteAnswer, ToastTone::danger);
        return;
    }
    startDetached(openPaymentGateway(messageContext(), *payment->redirectUrl, appUtil_));
}

// Shows and stores the result of a redeemed code. Without a new balance in the answer it returns
// early, leaving the code in the field and the stored balance untouched.
void WalletChargeContent::onGiftRedeemed(const WalletResponse& response)
{
    const GiftWalletEntity* gift = response.data<GiftWalletEntity>();
    if (!gift || !gift->walletBalance)
        return;
    giftField_->setText(QString());
    appUtil_->showToast(messageContext(), giftMessage(*gift));
    // Must come before the notification, since listeners such as this sheet read the balance back
    // from the preferences. The session stamp was taken when the sheet was built.
    updateWalletInfoBalance(*preferences_, *gift->walletBalance, session_);
    // Comes back to onState here as walletBalanceChanged, which refreshes the label.
    controller_->notifyBalanceChanged();
}

// Reads the preferences on each call, so the label has no cached balance that could fall behind
// them.
void WalletChargeContent::showBalance()
{
    balance_->setText(leftToRight(formatWalletBalance(*preferences_)) + store_texts::toman);
}

// The QPointer turns null when the context widget is destroyed; messages are then anchored to the
// sheet itself.
QWidget* WalletChargeContent::messageContext()
{
    return context_ ? context_.data() : this;
}

} // namespace zendor::store

#include "moc_wallet_charge_content.cpp"
