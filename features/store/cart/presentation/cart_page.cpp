/*
 * Shows the cart and leads the user through deletion, coupon and payment. Taps call the
 * controller, whose states come back through onState, which redraws the list, the footer or the
 * coupon control by status. Sheets, dialogs and downloads go on after the tap that started them,
 * so several callbacks and coroutines hold a QPointer to the page, a row or the footer and test it
 * before use. The page closes itself through popWith, which hands the removed and the bought items
 * to whoever opened it.
 */
#include "features/store/cart/presentation/cart_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/request_button.h"
#include "core/widget/retry_button.h"
#include "core/widget/route_scope.h"
#include "core/widget/scroll_body.h"
#include "core/widget/swipe_to_dismiss_row.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/api/presentation/package_download_flow.h"
#include "features/store/api/presentation/payment_sheet.h"
#include "features/store/cart/cart_log.h"
#include "features/store/cart/presentation/cart_footer.h"
#include "features/store/cart/presentation/cart_row.h"
#include "features/store/cart/presentation/cart_texts.h"
#include "features/store/cart/presentation/coupon_code_sheet.h"
#include "features/store/presentation/store_texts.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zendor::store {
namespace {

// Returns a copy, so callers keep their rows when the shared cart changes later; no cart and no
// list both give an empty vector.
std::vector<CartItemEntity> rowsOf(const CartState& state)
{
    if (!state.cartData || !state.cartData->itemList)
        return {};
    return *state.cartData->itemList;
}

QWidget* centred(QWidget* child)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch();
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch();
    return holder;
}

PrimaryButton* dialogAction(const QString& title, std::function<void()> onPressed)
{
    PrimaryButtonOptions options;
    options.title = title;
    options.onPressed = std::move(onPressed);
    auto* button = new PrimaryButton(options);
    button->setAccessibleName(title);
    return button;
}

void closeTopOverlay(QWidget* context)
{
    OverlayHost::of(context).popTop();
}

question_bank::TestPackageEntity boughtPackage(const CartItemEntity& row)
{
    question_bank::TestPackageEntity package;
    package.id = row.itemId;
    if (row.itemDescription)
        package.category = row.itemDescription->category;
    package.title = row.itemTitle;
    return package;
}

} // namespace

CartPage::CartPage(std::shared_ptr<CartController> controller, std::shared_ptr<AppUtil> appUtil, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), appUtil_(std::move(appUtil))
{
    setObjectName(QStringLiteral("cartPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::none);

    auto* clear = new QPushButton(cart_texts::clearCart);
    clear->setFlat(true);
    clear->setAccessibleName(cart_texts::clearCart);
    markSendsRequest(*clear);
    connect(clear, &QPushButton::clicked, this, [this] { startDetached(emptyCart()); });
    clearButton_ = clear;
    CustomAppBarOptions bar;
    bar.title = new TextLabel(cart_texts::title, [](const AppTextStyles& s) { return boldTextStyle(s.px16); });
    bar.action = clear;
    bar.onBack = [this] { leaveCartPage(); };
    layout->addWidget(new CustomAppBar(bar));

    auto* bodyHolder = new QWidget;
    body_ = new QStackedLayout(bodyHolder);
    emptyText_ = centred(new TextLabel(cart_texts::emptyCart, [](const AppTextStyles& s) { return s.px15; }));
    loading_ = centred(new LoadingIndicator(36, 36));
    retry_ = centred(new RetryButton([this] { startDetached(controller_->loadCart()); }));
    scroll_ = buildScrollBody({.sideways = SidewaysScroll::asNeeded});
    auto* rowsHolder = new QWidget;
    rowsLayout_ = new QVBoxLayout(rowsHolder);
    rowsLayout_->setContentsMargins(Spacing::all(Spacing::px10));
    rowsLayout_->setSpacing(Spacing::px4);
    // This stretch stays the last item: it pushes the rows to the top, and showList inserts them
    // before it.
    rowsLayout_->addStretch();
    scroll_->setWidget(rowsHolder);
    hideKeyboardOnScroll(scroll_);
    for (QWidget* view : {emptyText_, loading_, retry_, static_cast<QWidget*>(scroll_)})
        body_->addWidget(view);
    layout->addWidget(bodyHolder, 1);

    footer_ = new CartFooter(
        {[this] { openCouponSheet(); }, [this] { controller_->removeCartCoupon(); }, [this] { openPaymentSheet(); }});
    footer_->hide();
    layout->addWidget(footer_);
    // Listening starts before the load, so the loading state already reaches the page.
    controller_->listen(this, [this](const CartState& state) { onState(state); });
    startDetached(controller_->loadCart());
}

void CartPage::onState(const CartState& state)
{
    switch (state.status) {
    case CartStateStatus::failedItems:
        showList(state);
        showFooter(state);
        if (state.error)
            appUtil_->showFailureMessage(this, state.error->error());
        break;
    case CartStateStatus::loadingItems:
    case CartStateStatus::loadedItems:
    case CartStateStatus::loadedDelete:
        showList(state);
        showFooter(state);
        break;
    case CartStateStatus::deleteCouponCode:
        showList(state);
        showFooter(state);
        footer_->showCouponControl(CartFooter::CouponControl::button);
        break;
    case CartStateStatus::failedDelete:
        // The confirmed row is back: it never left the cart.
        showList(state);
        if (state.error)
            appUtil_->showFailureMessage(this, state.error->error());
        break;
    case CartStateStatus::checkCouponCodeLoading:
    case CartStateStatus::checkCouponCodeLoaded:
    case CartStateStatus::checkCouponCodeFailed:
        onCouponState(state);
        break;
    // Nothing to redraw: where the controller emits initial, another state follows at once, and
    // during a deletion the confirmed row is already hidden.
    case CartStateStatus::initial:
    case CartStateStatus::loadingDelete:
        break;
    }
}

void CartPage::showList(const CartState& state)
{
    // The old rows stay in the covered list while loading; the next state replaces them.
    if (state.status == CartStateStatus::loadingItems) {
        body_->setCurrentWidget(loading_);
        return;
    }
    // The rows are made anew: a focused row's place keeps the focus.
    const std::vector<SwipeToDismissRow*> shownRows = rows();
    // Counted among the rows not hidden, so the place still fits once a confirmed row has gone.
    const auto focusedRow =
        std::find_if(shownRows.begin(), shownRows.end(), [](const SwipeToDismissRow* row) { return row->hasFocus(); });
    const std::optional<std::size_t> focusedPlace =
        focusedRow == shownRows.end() ? std::nullopt : std::optional<std::size_t>(focusedRow - shownRows.begin());
    // Down to 1, not 0: the stretch stays. takeAt only gives the item up, so the widget and the
    // item are both deleted here.
    while (rowsLayout_->count() > 1) {
        QLayoutItem* item = rowsLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    const std::vector<CartItemEntity> rows = rowsOf(state);
    if (rows.empty()) {
        // Retry is offered only when the load failed and no cart is held. After a failure with a
        // cart in hand its rows are shown, or the empty text if it has none.
        const bool failedLoad = state.status == CartStateStatus::failedItems && !state.cartData;
        body_->setCurrentWidget(failedLoad ? retry_ : emptyText_);
        return;
    }
    int index = 0;
    for (const CartItemEntity& item : rows) {
        auto* row = new SwipeToDismissRow(
            new CartRow(item), makeSwipeDeleteBackground([](const AppColors& c) { return c.danger; }, 10, 32));
        row->setAccessibleName(item.itemTitle.value_or(QString()));
        connect(row, &SwipeToDismissRow::swipedAway, this, [this, row, item] { confirmDeletion(row, item); });
        rowsLayout_->insertWidget(index++, row);
    }
    body_->setCurrentWidget(scroll_);
    if (focusedPlace) {
        // The place is limited to the last row: with the third of three rows gone, place 2 becomes
        // min(2, 1) = 1.
        QWidget* row = rowsLayout_->itemAt(std::min(static_cast<int>(*focusedPlace), index - 1))->widget();
        // Shown first, as a row just put into the layout is not visible yet and could not take the
        // focus at once.
        row->show();
        row->setFocus(Qt::OtherFocusReason);
    }
}

void CartPage::showFooter(const CartState& state)
{
    // Kept for finishCartWalletPurchase, which needs the rows the user paid for.
    footerRows_ = rowsOf(state);
    footer_->setVisible(!footerRows_.empty());
    if (footerRows_.empty())
        return;
    // There are rows, so cartData is not null from here on.
    const qint64 total = state.cartData->totalAmount.value_or(0);
    // Set only with a coupon, as the footer strikes the total through whenever it gets a payable
    // amount.
    const std::optional<qint64> payable =
        state.checkCouponEntity ? std::optional<qint64>(controller_->payableAmount()) : std::nullopt;
    footer_->showAmounts(total, payable, state.cartData->orderId.has_value());
}

void CartPage::onCouponState(const CartState& state)
{
    if (state.status == CartStateStatus::checkCouponCodeLoading) {
        footer_->showCouponControl(CartFooter::CouponControl::loading);
        return;
    }
    if (state.status == CartStateStatus::checkCouponCodeFailed) {
        footer_->showCouponControl(CartFooter::CouponControl::button);
        if (state.error)
            appUtil_->showFailureMessage(this, state.error->error());
        return;
    }
    footer_->showCouponControl(CartFooter::CouponControl::removeLink);
    showFooter(state);
    if (!state.checkCouponEntity)
        return;
    // Copied, because markCartCouponItem emits further states before the message below reads the
    // coupon.
    const CheckCouponCartEntity coupon = *state.checkCouponEntity;
    // A coupon for one item also sets that row's discounted price; the loadedItems state this
    // emits comes back through onState and redraws the list.
    if (coupon.itemType != BuyItemType::cart)
        controller_->markCartCouponItem(coupon);
    appUtil_->showSnackBar(this, store_texts::couponAppliedMessage(coupon.couponCodeDiscount,
                                                                   coupon.couponCodeDiscountPercent,
                                                                   coupon.couponCodeRemainPriceCeiling));
}

// Asks before deleting a swiped row. The row has already been swiped away when this runs, so each
// outcome has to settle it: hidden on yes, sprung back otherwise.
void CartPage::confirmDeletion(SwipeToDismissRow* row, const CartItemEntity& item)
{
    // One deletion at a time: a swipe meanwhile springs back.
    if (controller_->state().status == CartStateStatus::loadingDelete || !item.id) {
        row->springBack();
        return;
    }
    // The list may be rebuilt while the dialog is open, which deletes the row widget; the QPointer
    // is then null.
    const QPointer<SwipeToDismissRow> target(row);
    const qint64 id = *item.id;
    // Yes hides the row before the server has answered; the redraw after the answer drops it or
    // brings it back.
    auto* yes = dialogAction(cart_texts::yes, [this, target, id] {
        closeTopOverlay(this);
        if (target)
            target->hide();
        startDetached(controller_->deleteCartItem(id));
    });
    auto* no = dialogAction(cart_texts::cancel, [this, target] {
        closeTopOverlay(this);
        if (target)
            target->springBack();
    });
    AppDialogOptions options;
    // Only the two buttons are to close the dialog: closed in another way, the row would be
    // neither hidden nor sprung back.
    options.dismissible = false;
    DialogHelper(this).openAppDialog({yes, no}, cart_texts::deleteQuestion(item.itemTitle.value_or(QString())),
                                     cart_texts::deleteTitle, options);
}

// The order id is read when the sheet opens and is sent with the code entered there; without an
// order no sheet opens.
void CartPage::openCouponSheet()
{
    const std::optional<qint64> orderId =
        controller_->state().cartData ? controller_->state().cartData->orderId : std::nullopt;
    if (!orderId)
        return;
    const QPointer<CartPage> self(this);
    showCouponCodeSheet(this, [self, orderId](const QString& code) {
        if (self)
            startDetached(self->controller_->checkCartCoupon(code, *orderId));
    });
}

void CartPage::openPaymentSheet()
{
    const std::optional<qint64> orderId =
        controller_->state().cartData ? controller_->state().cartData->orderId : std::nullopt;
    if (!orderId)
        return;
    const QPointer<CartPage> self(this);
    PaymentSheet sheet;
    sheet.context = this;
    sheet.onWalletPaid = [self] {
        if (self)
            startDetached(self->finishCartWalletPurchase());
    };
    // Set before the sheet is shown, so that an onEnded which comes right away still has the last
    // word. Only onEnded turns it off again.
    footer_->setPaying(true);
    sheet.onEnded = [footer = QPointer<CartFooter>(footer_)] {
        if (footer)
            footer->setPaying(false);
    };
    // Amount and coupon code are read from the controller together, so the sheet gets the price
    // that belongs to the code.
    sheet.amount = controller_->payableAmount();
    sheet.id = orderId;
    sheet.buyItemType = BuyItemType::cart;
    sheet.couponCode = controller_->cartCouponCode();
    showPaymentSheet(sheet);
}

GuardedTask<> CartPage::emptyCart()
{
    // Without this, a second tap would get false from clearCart at once and close the page while
    // the first request still runs.
    if (emptying_)
        co_return;
    emptying_ = true;
    auto clear = controller_->clearCart();
    const bool emptied = co_await std::move(clear);
    emptying_ = false;
    // The page leaves whatever the result, before its failure state would reach it: the
    // window shows the failure, and it stays on screen over the page below.
    const CartState& state = controller_->state();
    if (!emptied && state.status == CartStateStatus::failedItems && state.error)
        appUtil_->showFailureMessage(this, state.error->error());
    leaveCartPage();
}

void CartPage::leaveCartPage()
{
    popWith({});
}

// Hands over what changed during this visit. An invalid QVariant stands for nothing removed and
// nothing bought.
void CartPage::popWith(std::vector<CartItemRef> bought)
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator) {
        qCWarning(lcCart) << "the cart page is not on a navigator";
        return;
    }
    CartPageResult result{controller_->removedItemIds(), std::move(bought)};
    const bool empty = result.removed.empty() && result.bought.empty();
    navigator->closePage(this, empty ? QVariant() : QVariant::fromValue(std::move(result)));
}

GuardedTask<> CartPage::finishCartWalletPurchase()
{
    // Copied first: markCartPaid emits a state without a cart, and showFooter then empties
    // footerRows_.
    const std::vector<CartItemEntity> rows = footerRows_;
    controller_->markCartPaid();
    std::vector<CartItemRef> bought;
    std::vector<CartItemEntity> packages;
    for (const CartItemEntity& row : rows) {
        // Each row counts as bought, whatever its type; only those of type quizPackage are also
        // offered for download.
        bought.push_back({row.itemType, row.itemId});
        if (row.itemType == BuyItemType::quizPackage)
            packages.push_back(row);
    }
    if (packages.empty()) {
        appUtil_->showSnackBar(this, cart_texts::paidByWallet);
        popWith(std::move(bought));
        co_return;
    }
    const QPointer<CartPage> self(this);
    // Shared with the button's callback. If the dialog closes without that button, it stays false
    // and the download is skipped.
    const auto download = std::make_shared<bool>(false);
    auto* downloadAction = dialogAction(cart_texts::downloadPackages, [this, download] {
        *download = true;
        closeTopOverlay(this);
    });
    auto* laterAction = dialogAction(cart_texts::later, [this] { closeTopOverlay(this); });
    AppDialogOptions options;
    options.type = DialogType::info;
    QList<QWidget*> actions{downloadAction, laterAction};
    DialogHelper dialogHelper(this);
    auto dialog = dialogHelper.showAppDialog(actions, cart_texts::packagesReady, cart_texts::messageTitle, options);
    co_await std::move(dialog);
    // The page may have been destroyed during the wait, and the code below uses its members.
    if (!self)
        co_return;
    if (*download) {
        auto downloads = downloadBoughtPackages(std::move(packages));
        const bool allDone = co_await std::move(downloads);
        if (!self)
            co_return;
        appUtil_->showSnackBar(this, allDone ? cart_texts::allDownloaded : cart_texts::someNotDownloaded);
    }
    // Reached with or without a download, and also when one did not finish: the purchase itself is
    // done.
    popWith(std::move(bought));
}

// Downloads one package after the other and goes on after one that does not finish. With three
// packages of which the second fails, allDone goes true, false, false, and the result is false.
// The rows are taken by value, so the coroutine frame owns them across its waits.
GuardedTask<bool> CartPage::downloadBoughtPackages(std::vector<CartItemEntity> packages)
{
    const QPointer<CartPage> self(this);
    bool allDone = true;
    for (const CartItemEntity& row : packages) {
        if (!self)
            co_return false;
        // A flow that ends without calling onDone leaves this false and counts as not downloaded.
        const auto done = std::make_shared<bool>(false);
        question_bank::PackageDownloadOptions options;
        // finishCartWalletPurchase shows one message for all packages at the end.
        options.showSuccessMessage = false;
        std::function<void()> onDone = [done] { *done = true; };
        auto flow =
            downloadAndInstallPackage(DialogHelper(this), std::move(onDone), boughtPackage(row), options,
                                      question_bank::PackageDownloadDependencies::from(RouteScope::locatorOf(this)));
        co_await std::move(flow);
        // Touches locals only; the page is tested again at the top of the next round.
        allDone = allDone && *done;
    }
    co_return allDone;
}

// The stretch has no widget, so the cast gives null and it is left out, as are hidden rows such as
// one whose deletion was confirmed.
std::vector<SwipeToDismissRow*> CartPage::rows() const
{
    std::vector<SwipeToDismissRow*> shown;
    for (int i = 0; i < rowsLayout_->count(); ++i) {
        if (auto* row = qobject_cast<SwipeToDismissRow*>(rowsLayout_->itemAt(i)->widget()); row && !row->isHidden())
            shown.push_back(row);
    }
    return shown;
}

// Null while the rows are shown, otherwise the empty text, the loading or the retry view,
// whichever is current.
QWidget* CartPage::placeholder() const
{
    return body_->currentWidget() == scroll_ ? nullptr : body_->currentWidget();
}

} // namespace zendor::store

#include "moc_cart_page.cpp"
