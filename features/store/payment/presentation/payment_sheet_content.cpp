/*
 * Builds the payment sheet's rows and keeps them in step with the flow. Presses go to the flow or
 * its controller; the results come back as states, and each listener calls the show methods whose
 * widgets that status can affect. Those methods mostly read the current values from the flow
 * instead of storing copies. The rows must exist before the first show call, and the coupon row
 * exists only when the sheet asks for it.
 */
#include "features/store/payment/presentation/payment_sheet_content.h"

#include "core/base/detached_task.h"
#include "core/utils/bidi.h"
#include "core/utils/money.h"
#include "core/widget/app_text_field.h"
#include "core/widget/focus_ring.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/request_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/store/api/data/wallet_info.h"
#include "features/store/cart/presentation/cart_row.h"
#include "features/store/presentation/busy_button.h"
#include "features/store/presentation/store_texts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::store {
namespace {

const QString kCouponLabel = QStringLiteral("کد تخفیف");
const QString kConfirm = QStringLiteral("تایید");
const QString kRemoveCoupon = QStringLiteral("حذف کد تخفیف");
const QString kPayable = QStringLiteral("مبلغ قابل پرداخت");
const QString kWallet = QStringLiteral("کیف پول");
const QString kInsufficient = QStringLiteral("موجودی ناکافی");
// The trailing space separates the label from the amount appended to it.
const QString kBalance = QStringLiteral("موجودی: ");
const QString kGateway = QStringLiteral("درگاه");
constexpr int kSideMargin = 20;
constexpr int kRowHeight = 64;
constexpr int kRowRadius = 10;

// The number is marked left-to-right so that the surrounding Persian text does not reorder it; the
// unit stays outside the mark. The cast to double is exact up to 2^53.
QString priceText(qint64 toman)
{
    return leftToRight(formatPrice(static_cast<double>(toman))) + store_texts::toman;
}

// The layout is installed on the widget passed in, which then owns it.
QHBoxLayout* bareRow(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(Spacing::noMargins);
    return layout;
}

} // namespace

// A button whose middle part is a stack: the caller's content on one page, a loading indicator on
// the other. Callers put their labels into body(), so switching the page hides all of them at
// once.
PaymentOptionRow::PaymentOptionRow(const QString& iconAsset, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), body_(new QWidget(this))
{
    // The button has no text of its own, so assistive technology needs the name set here.
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    markSendsRequest(*this);
    FocusRing::attach(*this, kRowRadius);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::px14, Spacing::px8, Spacing::px10, Spacing::px8);
    layout->setSpacing(Spacing::px12);
    auto* icon = new SvgIcon(
        iconAsset, [](const AppColors& c) { return c.foreground; }, QSize(28, 28), this);
    layout->addWidget(icon);
    // Labels that callers later add to body() lie inside this widget and are covered by the mouse
    // attribute set on it below.
    auto* middle = new QWidget(this);
    stack_ = new QStackedLayout(middle);
    stack_->setContentsMargins(Spacing::noMargins);
    // The order of the two addWidget calls fixes the pages: 0 is the content, 1 the indicator.
    // setBusy() and isBusy() depend on it. Adding body_ also moves it from the row to middle.
    stack_->addWidget(body_);
    auto* indicatorBox = new QWidget(middle);
    QHBoxLayout* centred = bareRow(indicatorBox);
    centred->addWidget(new LoadingIndicator(26, 26, indicatorBox), 0, Qt::AlignCenter);
    stack_->addWidget(indicatorBox);
    // The stretch gives the middle all spare width and pushes the arrow to the far edge.
    layout->addWidget(middle, 1);
    auto* arrow = new SvgIcon(
        QStringLiteral("assets/images/ic_arrow_forward.svg"), [](const AppColors& c) { return c.hint; }, QSize(18, 18),
        this);
    layout->addWidget(arrow);
    // Presses land on the row, not on its parts.
    for (QWidget* part : {static_cast<QWidget*>(icon), middle, static_cast<QWidget*>(arrow)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumHeight(kRowHeight);
}

// Switches the page only; whether the row can be pressed is decided by
// PaymentSheetContent::showPayRowsEnabled().
void PaymentOptionRow::setBusy(bool busy)
{
    stack_->setCurrentIndex(busy ? 1 : 0);
}

bool PaymentOptionRow::isBusy() const
{
    // The visible page is the state itself, so no separate flag can drift from it.
    return stack_->currentIndex() == 1;
}

QSize PaymentOptionRow::sizeHint() const
{
    // Content 40 high still gives 64, content 80 high gives 80.
    return {layout()->sizeHint().width(), std::max(kRowHeight, layout()->sizeHint().height())};
}

// QAbstractButton leaves painting to its subclasses. The child widgets are drawn afterwards, so
// the fills here lie beneath the icon and the labels.
void PaymentOptionRow::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The inset of half a pixel keeps the smoothed edge inside the widget: a row 300 wide is
    // filled from 0.5 to 299.5.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRowRadius, kRowRadius);
    painter.fillPath(outline, colors.card);
    // 0x14 is 20 of 255, a black tint of about 8 percent while the row is pressed.
    if (isDown())
        painter.fillPath(outline, QColor(0, 0, 0, 0x14));
    // A veil in the background colour, 112 of 255 or about 44 percent, so the card fades into the
    // sheet.
    if (!isEnabled())
        painter.fillPath(outline,
                         QColor(colors.background.red(), colors.background.green(), colors.background.blue(), 0x70));
}

PaymentSheetContent::PaymentSheetContent(std::shared_ptr<PaymentFlow> flow, QWidget* parent)
    : QWidget(parent), flow_(std::move(flow))
{
    setObjectName(QStringLiteral("paymentSheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    auto* scroll = buildScrollBody({}, this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kSideMargin, Spacing::px8, kSideMargin, Spacing::px16);
    column->setSpacing(Spacing::px14);
    // Without this row the coupon pointers stay unset, which is why listenToStates() tests
    // couponStack_ before it subscribes for them.
    if (flow_->sheet().showCoupon)
        column->addWidget(buildCouponRow());
    column->addWidget(buildAmountRow());
    // Both option rows are created as children of the sheet and move under body when the column
    // takes them.
    buildWalletRow();
    column->addWidget(walletRow_);
    buildGatewayRow();
    column->addWidget(gatewayRow_);
    // The height is read once, while the sheet is being built.
    if (flow_->sheet().bottomGap) {
        // As tall as the on-screen keyboard; nothing on the desktop.
        auto* gap = new QWidget(body);
        gap->setFixedHeight(qRound(QGuiApplication::inputMethod()->keyboardRectangle().height()));
        column->addWidget(gap);
    }
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Sets the first picture from the current state, since the listeners are registered only
    // afterwards. The coupon row needs no call: its stack starts on the entry page and its button
    // was enabled or disabled when it was built.
    showPrice();
    showGatewayRow();
    showWalletTexts();
    showPayRowsEnabled();
    listenToStates();
}

// Two pages share one place: the field with its confirm button, and the button that removes an
// accepted coupon. showCouponRow() relies on that order, entry at 0 and removal at 1.
QWidget* PaymentSheetContent::buildCouponRow()
{
    auto* row = new QWidget(this);
    couponStack_ = new QStackedLayout(row);
    couponStack_->setContentsMargins(Spacing::noMargins);

    auto* entry = new QWidget(row);
    QHBoxLayout* entryLayout = bareRow(entry);
    entryLayout->setSpacing(Spacing::px8);
    // Finishing the edit and pressing the button lead to the same confirmCoupon().
    couponField_ = new AppTextField({.label = kCouponLabel, .onEditingComplete = [this] { confirmCoupon(); }}, entry);
    couponField_->setMaximumHeight(45);
    // Filled before the connection below is made, so restoring the text does not write it back to
    // the flow. The flow holds the text because paying needs it as well.
    couponField_->setText(flow_->couponText());
    connect(couponField_, &AppTextField::textChanged, this,
            [this](const QString& text) { flow_->setCouponText(text); });
    entryLayout->addWidget(couponField_, 1);
    confirmCoupon_ = new BusyButton({.title = kConfirm, .onPressed = [this] { confirmCoupon(); }},
                                    QStringLiteral("تایید کد تخفیف"), entry);
    // Without an id there is no item to check the code against.
    confirmCoupon_->button()->setEnabled(flow_->canPay());
    entryLayout->addWidget(confirmCoupon_);
    couponStack_->addWidget(entry);

    auto* remove = new QPushButton(kRemoveCoupon, row);
    markSendsRequest(*remove);
    remove->setFlat(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setAccessibleName(kRemoveCoupon);
    connect(remove, &QPushButton::clicked, this, [this] { removeCoupon(); });
    removeCoupon_ = remove;
    couponStack_->addWidget(remove);
    return row;
}

// Holds two prices: the struck full one, which shows only beside a coupon's price, and the one to
// be paid. Both start empty and are filled by showPrice().
QWidget* PaymentSheetContent::buildAmountRow()
{
    auto* row = new QWidget(this);
    QHBoxLayout* layout = bareRow(row);
    layout->addWidget(new TextLabel(
        kPayable, [](const AppTextStyles& s) { return s.px14; }, row));
    layout->addStretch(1);
    fullPrice_ = new StruckTextLabel(
        QString(), [](const AppTextStyles& s) { return s.px13; }, row);
    fullPrice_->setColor([](const AppColors& c) { return c.hint; });
    layout->addWidget(fullPrice_);
    price_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return boldTextStyle(s.px15); }, row);
    price_->setObjectName(QStringLiteral("payablePrice"));
    layout->addWidget(price_);
    return row;
}

void PaymentSheetContent::buildWalletRow()
{
    walletRow_ = new PaymentOptionRow(QStringLiteral("assets/images/ic_wallet.svg"), kWallet, this);
    auto* texts = new QVBoxLayout(walletRow_->body());
    texts->setContentsMargins(Spacing::noMargins);
    texts->setSpacing(Spacing::px2);
    auto* firstLine = new QHBoxLayout;
    firstLine->setSpacing(Spacing::px8);
    firstLine->addWidget(new TextLabel(
        kWallet, [](const AppTextStyles& s) { return boldTextStyle(s.px15); }, walletRow_->body()));
    // Created along with the row and only shown or hidden later, as the balance and the payable
    // amount change.
    insufficient_ = new TextLabel(
        kInsufficient, [](const AppTextStyles& s) { return s.px13; }, walletRow_->body());
    insufficient_->setColor([](const AppColors& c) { return c.danger; });
    firstLine->addWidget(insufficient_);
    firstLine->addStretch(1);
    texts->addLayout(firstLine);
    balance_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return s.px13; }, walletRow_->body());
    balance_->setObjectName(QStringLiteral("walletBalance"));
    texts->addWidget(balance_);
    // A slot cannot await, so the payment is started detached; pay() itself keeps the flow alive
    // until the outcome is applied.
    connect(walletRow_, &QAbstractButton::clicked, this, [this] { startDetached(flow_->pay(PaymentType::wallet)); });
}

void PaymentSheetContent::buildGatewayRow()
{
    gatewayRow_ = new PaymentOptionRow(QStringLiteral("assets/images/ic_getway_bank.svg"), kGateway, this);
    QHBoxLayout* line = bareRow(gatewayRow_->body());
    line->addWidget(new TextLabel(
        kGateway, [](const AppTextStyles& s) { return boldTextStyle(s.px15); }, gatewayRow_->body()));
    line->addStretch(1);
    connect(gatewayRow_, &QAbstractButton::clicked, this, [this] { startDetached(flow_->pay(PaymentType::webGate)); });
}

// Subscribes by what is to be redrawn, not by request, so one status can reach several listeners.
// A new status has to be added to each group whose widgets it affects.
void PaymentSheetContent::listenToStates()
{
    PaymentController& controller = flow_->controller();
    // Price and gateway row depend on the accepted coupon, which changes only with these two
    // statuses. A failed check leaves the coupon as it was.
    controller.listenWhen(this,
                          whenStatus(PaymentStateStatus::checkCouponCodeLoaded, PaymentStateStatus::deleteCouponCode),
                          [this](const PaymentState&) {
                              showPrice();
                              showGatewayRow();
                          });
    controller.listenWhen(this,
                          whenStatus(PaymentStateStatus::payWebGateLoading, PaymentStateStatus::payWebGateLoaded,
                                     PaymentStateStatus::payWebGateFailed),
                          [this](const PaymentState&) {
                              // Asks the guard and not the status: it is set before the loading
                              // state goes out and released before the final one, so it gives the
                              // right answer for all three.
                              gatewayRow_->setBusy(flow_->controller().runningPayment() == PaymentType::webGate);
                          });
    // The coupon statuses belong here too, because a changed price can turn an insufficient
    // balance into a sufficient one and back.
    controller.listenWhen(this,
                          whenStatus(PaymentStateStatus::payWalletLoading, PaymentStateStatus::payWalletLoaded,
                                     PaymentStateStatus::payWalletFailed, PaymentStateStatus::checkCouponCodeLoaded,
                                     PaymentStateStatus::deleteCouponCode),
                          [this](const PaymentState&) { showWalletTexts(); });
    // All six payment statuses, since a payment of one kind locks the row of the other as well.
    controller.listenWhen(this,
                          whenStatus(PaymentStateStatus::payWalletLoading, PaymentStateStatus::payWalletLoaded,
                                     PaymentStateStatus::payWalletFailed, PaymentStateStatus::payWebGateLoading,
                                     PaymentStateStatus::payWebGateLoaded, PaymentStateStatus::payWebGateFailed),
                          [this](const PaymentState&) { showPayRowsEnabled(); });
    if (couponStack_) {
        controller.listenWhen(
            this,
            whenStatus(PaymentStateStatus::checkCouponCodeLoading, PaymentStateStatus::checkCouponCodeLoaded,
                       PaymentStateStatus::checkCouponCodeFailed, PaymentStateStatus::deleteCouponCode),
            [this](const PaymentState& state) { showCouponRow(state); });
        // Kept apart from the row's update because loading and removal change the row but have
        // nothing to announce.
        controller.listenWhen(
            this, whenStatus(PaymentStateStatus::checkCouponCodeLoaded, PaymentStateStatus::checkCouponCodeFailed),
            [this](const PaymentState& state) { announceCoupon(state); });
    }
    // A balance read again after an incomplete answer produces no state of this controller, so it
    // arrives by signal.
    connect(flow_.get(), &PaymentFlow::walletBalanceChanged, this, &PaymentSheetContent::showWalletTexts);
}

// An amount of 50000 with a coupon price of 30000 shows 50000 struck and 30000 to pay; without a
// coupon only 50000 shows. A coupon that carries no price counts as none, in line with
// payment_amounts::payable(), and a missing amount shows as 0.
void PaymentSheetContent::showPrice()
{
    const std::optional<CheckCouponEntity>& coupon = flow_->controller().state().checkCouponEntity;
    const qint64 full = flow_->sheet().amount.value_or(0);
    const bool discounted = coupon && coupon->itemPrice;
    fullPrice_->setVisible(discounted);
    fullPrice_->setText(discounted ? priceText(full) : QString());
    price_->setText(priceText(discounted ? *coupon->itemPrice : full));
}

void PaymentSheetContent::showGatewayRow()
{
    // Hidden, not disabled: a coupon that brings 5000 down to 800 takes the row away, and removing
    // it brings the row back.
    gatewayRow_->setVisible(flow_->offersGateway());
}

// With a balance of 20000 and 50000 to pay the insufficient mark shows; a coupon price of 15000
// removes it. The mark does not disable the row, because pressing it then leads to the charge
// sheet.
void PaymentSheetContent::showWalletTexts()
{
    walletRow_->setBusy(flow_->controller().runningPayment() == PaymentType::wallet);
    insufficient_->setVisible(!flow_->hasEnoughWalletBalance());
    balance_->setText(kBalance + leftToRight(formatWalletBalance(flow_->preferences())) + store_texts::toman);
}

// Both rows wait while a payment of either kind runs; without an id nothing can be paid.
void PaymentSheetContent::showPayRowsEnabled()
{
    // The test of the running payment works because the controller releases its guard before it
    // returns the final state; otherwise the rows would stay disabled after a payment.
    const bool enabled = flow_->canPay() && !flow_->controller().runningPayment();
    walletRow_->setEnabled(enabled);
    gatewayRow_->setEnabled(enabled);
}

void PaymentSheetContent::showCouponRow(const PaymentState& state)
{
    // Loading, failure and removal all show the entry page, so a rejected code stays in the field
    // to be corrected.
    const bool accepted = state.status == PaymentStateStatus::checkCouponCodeLoaded;
    couponStack_->setCurrentIndex(accepted ? 1 : 0);
    // Taken from the controller's guard, since a payment may have replaced the status while the
    // check still runs.
    confirmCoupon_->setBusy(flow_->controller().isCheckingCoupon());
    confirmCoupon_->button()->setEnabled(flow_->canPay() && !flow_->controller().isCheckingCoupon());
}

void PaymentSheetContent::announceCoupon(const PaymentState& state)
{
    // A failed check can leave an earlier coupon in the state, so the status is tested before the
    // coupon is read.
    if (state.status == PaymentStateStatus::checkCouponCodeFailed) {
        const AppExceptionPtr error = state.error ? state.error->error() : nullptr;
        // An error with a text of its own is shown with it; any other, or none at all, gets the
        // general message about an incomplete answer.
        if (error && AppUtil::failureMessage(*error))
            flow_->appUtil().showFailureMessage(messageContext(), error, true);
        else
            flow_->appUtil().showToast(messageContext(), store_texts::incompleteAnswer, ToastTone::danger);
        return;
    }
    const std::optional<CheckCouponEntity>& coupon = state.checkCouponEntity;
    // An accepted code that brings no price changes nothing on the sheet, so no success is
    // announced.
    if (!coupon || !coupon->itemPrice)
        return;
    flow_->appUtil().showSnackBar(messageContext(), store_texts::couponAppliedMessage(
                                                        coupon->couponCodeDiscount, coupon->couponCodeDiscountPercent,
                                                        coupon->couponCodeRemainPriceCeiling));
}

void PaymentSheetContent::confirmCoupon()
{
    // The flow tests for a blank code as well; testing here too keeps the keyboard open when
    // nothing will be sent.
    if (couponField_->text().trimmed().isEmpty())
        return;
    // The on-screen keyboard goes; the focus stays where the keyboard user is.
    KeyboardPort::system().hide();
    startDetached(flow_->checkCoupon());
}

// The field is emptied together with the controller's coupon: pay() sends the typed text when the
// sheet has no code of its own, so a code left there would still go along with the payment.
void PaymentSheetContent::removeCoupon()
{
    couponField_->setText(QString());
    flow_->controller().removeItemCoupon();
}

QWidget* PaymentSheetContent::messageContext()
{
    // Falls back to this widget, which exists whenever one of these messages is shown; the flow,
    // which can outlive the sheet, falls back to the window instead.
    return flow_->sheet().context ? flow_->sheet().context.data() : this;
}

} // namespace zendor::store

#include "moc_payment_sheet_content.cpp"
