/*
 * Lets the user choose one of a pack's plans and then pay for it or move it in or out of the cart.
 * The opening function requests the plans first and then builds the sheet, which draws the
 * controller's current state and redraws the plan area and the button row separately as new states
 * arrive. Payment and cart requests finish later, so their callbacks hold the sheet by QPointer.
 * Success in either ends in closeWith, which shows a message and closes the route.
 */
#include "features/store/subscriptions/presentation/buy_subscription_sheet.h"

#include "core/base/detached_task.h"
#include "core/widget/app_bottom_sheet.h"
#include "core/widget/app_util.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/route_scope.h"
#include "core/widget/screen_size.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/store/api/presentation/payment_sheet.h"
#include "features/store/presentation/busy_button.h"
#include "features/store/subscriptions/presentation/subscription_plan_option.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::store {

namespace {

constexpr int kBuySheetSide = 26;

bool anyPlanHeld(const model::ImmutableList<SubscribePlanPtr>& plans)
{
    // A plan without the flag counts as held: no buttons rather than a second purchase.
    return std::any_of(plans.begin(), plans.end(),
                       [](const SubscribePlanPtr& plan) { return plan->userPurchased.value_or(true); });
}

// Empties a layout whose items are widgets or spacers; widgets inside a nested layout would not be
// deleted.
void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deletion is deferred because a rebuild can be set off by a tap on one of these very
        // widgets: choosing a plan changes the state, and that clears the option still handling
        // the tap.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

BuySubscriptionSheet::BuySubscriptionSheet(BuySubscriptionSheetOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), planLayout_(nullptr), planArea_(new QWidget(this))
{
    setObjectName(QStringLiteral("buySubscriptionSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kBuySheetSide, Spacing::px8, kBuySheetSide, Spacing::px16);
    column->setSpacing(Spacing::px10);
    column->addWidget(new TextLabel(
        subscription_texts::packNameLead + options_.packName, [](const AppTextStyles& s) { return s.px14; }, this));
    // Without a test count the lead text stands alone, so an unknown count is not shown as 0.
    column->addWidget(new TextLabel(
        subscription_texts::testCountLead + (options_.testCount ? QString::number(*options_.testCount) : QString()),
        [](const AppTextStyles& s) { return s.px14; }, this));
    planArea_->setObjectName(QStringLiteral("planArea"));
    planLayout_ = new QVBoxLayout(planArea_);
    planLayout_->setContentsMargins(Spacing::noMargins);
    column->addWidget(planArea_, 1);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->setSpacing(Spacing::px16);
    column->addLayout(buttonRow_);

    // The plan request began before this constructor, so its loading state may already have
    // passed. Drawing the current state first covers that gap; the listeners take over from there.
    const SubscriptionState& now = options_.controller->state();
    rebuildPlans(now);
    rebuildButtons(now);
    // Cart states are left out here, so that adding or removing a plan does not rebuild the list
    // and lose its scroll position. The listener for the buttons takes them in addition to the
    // plan states.
    options_.controller->listenWhen(
        this,
        whenStatus(SubscriptionStateStatus::changeSubsPlanRadio, SubscriptionStateStatus::loadingSubscribePlan,
                   SubscriptionStateStatus::loadedSubscribePlan, SubscriptionStateStatus::failedSubscribePlan),
        [this](const SubscriptionState& state) { rebuildPlans(state); });
    options_.controller->listenWhen(
        this,
        whenStatus(SubscriptionStateStatus::addToCartLoading, SubscriptionStateStatus::addToCartLoaded,
                   SubscriptionStateStatus::addToCartFailed, SubscriptionStateStatus::deleteFromCartLoading,
                   SubscriptionStateStatus::deleteFromCartLoaded, SubscriptionStateStatus::deleteFromCartFailed,
                   SubscriptionStateStatus::changeSubsPlanRadio, SubscriptionStateStatus::loadingSubscribePlan,
                   SubscriptionStateStatus::loadedSubscribePlan, SubscriptionStateStatus::failedSubscribePlan),
        [this](const SubscriptionState& state) { rebuildButtons(state); });
}

// Rebuilds the plan area from scratch as one of three views: a loading indicator, the text for no
// plans, or the scrolling list of options.
void BuySubscriptionSheet::rebuildPlans(const SubscriptionState& state)
{
    clearLayout(planLayout_);
    const double height = ScreenSize::height();
    if (state.status == SubscriptionStateStatus::loadingSubscribePlan) {
        // A fixed height sets both the minimum and the maximum, so the later views must set both
        // again. With a screen height of 940 the loading area is 500 high, and the other views
        // range from 313 to 427.
        planArea_->setFixedHeight(static_cast<int>(height / 1.88));
        planLayout_->addWidget(new LoadingIndicator(std::nullopt, std::nullopt, planArea_), 0, Qt::AlignCenter);
        return;
    }
    planArea_->setMinimumHeight(static_cast<int>(height / 3));
    planArea_->setMaximumHeight(static_cast<int>(height / 2.2));
    // A failure for any other reason does not claim that there are no plans; it falls through to
    // the list, which stays empty if the state carries no plans.
    if (state.status == SubscriptionStateStatus::failedSubscribePlan && options_.controller->plansWereEmpty()) {
        auto* empty = new TextLabel(
            subscription_texts::noPlans, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, planArea_);
        empty->setObjectName(QStringLiteral("noPlansText"));
        planLayout_->addWidget(empty, 0, Qt::AlignCenter);
        return;
    }
    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, planArea_);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(Spacing::noMargins);
    rows->setSpacing(Spacing::px4);
    if (state.subscribePlans)
        for (const SubscribePlanPtr& plan : *state.subscribePlans)
            rows->addWidget(new SubscriptionPlanOption(
                plan->id, plan->title.value_or(QString()), plan->price.value_or(0), plan->userPurchased.value_or(false),
                state.subscriptionRadio.value_or(0),
                [controller = options_.controller](std::optional<qint64> id) { controller->selectPlan(id); }, list));
    // The stretch takes the spare height, so a short list of plans stays at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    planLayout_->addWidget(scroll);
}

// A finished add counts as in the cart at once, whatever the plan's own flag says. When another
// plan is chosen the status changes, and from then on that plan's flag decides.
bool BuySubscriptionSheet::chosenIsInCart(const SubscriptionState& state) const
{
    const SubscribePlanPtr plan = options_.controller->chosenPlan();
    return state.status == SubscriptionStateStatus::addToCartLoaded || (plan && plan->isAddedToCart.value_or(false));
}

void BuySubscriptionSheet::rebuildButtons(const SubscriptionState& state)
{
    clearLayout(buttonRow_);
    // clearLayout only schedules the deletion, so the QPointers would still point at the old
    // buttons; they are reset by hand for the case where no new buttons follow.
    buy_ = nullptr;
    cart_ = nullptr;
    // One held plan removes the buttons for the whole pack: flags of false and false show them,
    // while false and true, or false and missing, do not.
    if (state.status == SubscriptionStateStatus::loadingSubscribePlan || !state.subscribePlans ||
        anyPlanHeld(*state.subscribePlans))
        return;
    buy_ = new PrimaryButton({.title = subscription_texts::buy, .onPressed = [this] { buy(); }, .size = QSize(0, 55)},
                             this);
    buy_->setObjectName(QStringLiteral("buySubscriptionButton"));
    buy_->setAccessibleName(subscription_texts::buy);
    // A rebuild during a payment makes a new button, which has to take over the block from
    // paying_, or it would come up enabled.
    buy_->setEnabled(!paying_);
    const QString cartTitle =
        chosenIsInCart(state) ? subscription_texts::removeFromCart : subscription_texts::addToCart;
    cart_ = new BusyButton({.title = cartTitle, .onPressed = [this] { toggleCart(); }, .size = QSize(0, 55)}, cartTitle,
                           this);
    cart_->setObjectName(QStringLiteral("subscriptionCartButton"));
    // The running request is read from the controller for the same reason: the busy mark must
    // survive the replacement of the button.
    cart_->setBusy(options_.controller->isCartRequestRunning());
    buttonRow_->addWidget(buy_, 1);
    buttonRow_->addWidget(cart_, 1);
}

QString BuySubscriptionSheet::messageFor(const SubscribePlanEntity& plan, const QString& ending) const
{
    return subscription_texts::planMessage(plan.title.value_or(QString()), options_.packName, ending);
}

// The message is shown over the context the sheet was opened from, not over the sheet, which is
// about to close.
void BuySubscriptionSheet::closeWith(const QString& message)
{
    if (options_.context)
        options_.locator->get<AppUtil>()->showSnackBar(options_.context, message);
    if (route_)
        route_->close();
}

void BuySubscriptionSheet::buy()
{
    const SubscribePlanPtr plan = options_.controller->chosenPlan();
    // paying_ stays set until onEnded, so a second call cannot open another payment sheet on top
    // of the first.
    if (!plan || paying_)
        return;
    paying_ = true;
    if (buy_)
        buy_->setEnabled(false);
    PaymentSheet payment;
    payment.context = options_.context;
    payment.amount = plan->price.value_or(0);
    payment.id = plan->id;
    payment.buyItemType = BuyItemType::subscribePack;
    payment.showCoupon = true;
    payment.bottomGap = false;
    const QPointer<BuySubscriptionSheet> self(this);
    // The plan and the caller's callback are copied into the lambda, so the purchase is reported
    // even if the sheet is gone by then; only the closing message needs the sheet.
    payment.onWalletPaid = [self, plan, onWalletPaid = options_.onWalletPaid] {
        if (onWalletPaid)
            onWalletPaid(*plan);
        if (self)
            self->closeWith(self->messageFor(*plan, subscription_texts::boughtEnding));
    };
    // Lifts the block when the payment sheet ends. The button is checked separately, as a rebuild
    // may have removed it meanwhile.
    payment.onEnded = [self] {
        if (!self)
            return;
        self->paying_ = false;
        if (self->buy_)
            self->buy_->setEnabled(true);
    };
    payment.locator = options_.locator;
    payment.clock = options_.clock;
    showPaymentSheet(payment);
}

void BuySubscriptionSheet::toggleCart()
{
    const SubscribePlanPtr plan = options_.controller->chosenPlan();
    if (!plan || options_.controller->isCartRequestRunning())
        return;
    // Decided before the request starts, because the request changes the state: after a successful
    // add, chosenIsInCart would answer true and the wrong ending would be shown.
    const bool removing = chosenIsInCart(options_.controller->state());
    const QPointer<BuySubscriptionSheet> self(this);
    // Everything the coroutine needs comes in as parameters, which live in its frame. The shared
    // controller and plan thus last through the wait, while the sheet may go.
    auto run = [](QPointer<BuySubscriptionSheet> sheet, std::shared_ptr<SubscriptionController> controller,
                  SubscribePlanPtr chosen, bool remove) -> QCoro::Task<> {
        // Removal goes by the id of the cart item, adding by the id of the plan.
        auto request = remove ? controller->removePlanFromCart(chosen->itemCartId)
                              : controller->addPlanToCart(chosen->id.value_or(0));
        // On a false result the sheet stays open, so the user can try again.
        const bool done = co_await std::move(request);
        if (done && sheet)
            sheet->closeWith(sheet->messageFor(*chosen, remove ? subscription_texts::removedEnding
                                                               : subscription_texts::addedEnding));
    };
    startDetached(run(self, options_.controller, plan, removing));
}

void showBuySubscriptionSheet(BuySubscriptionSheetOptions options)
{
    // Settled before the options are moved into the sheet, which uses the locator later without a
    // null check.
    options.locator = &RouteScope::locatorOf(options.context, options.locator);
    startDetached(options.controller->getSubscriptionPlans(options.packId));
    // Copied out first, because options is moved from on the next line and the context is still
    // needed to open the route.
    const QPointer<QWidget> context = options.context;
    auto* content = new BuySubscriptionSheet(std::move(options));
    BottomSheetRoute* route =
        showAppBottomSheet({.child = content, .context = context, .title = subscription_texts::sheetTitle});
    if (route)
        content->setRoute(route);
}

} // namespace zendor::store

#include "moc_buy_subscription_sheet.cpp"
