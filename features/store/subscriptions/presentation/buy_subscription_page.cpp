/*
 * Shows the subscription packs as a searchable paged list and keeps the total, the basket badge
 * and the purchase marks in step with one shared controller. Taps and typed queries go to the
 * controller, and its states come back through onState and through a listener for each row.
 * Opening a pack lends the same controller to the buy sheet. Opening the cart waits for that
 * page's result and hands it to the controller.
 */
#include "features/store/subscriptions/presentation/buy_subscription_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/icon_button.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/presentation/cart_page_result.h"
#include "features/store/subscriptions/presentation/buy_subscription_sheet.h"
#include "features/store/subscriptions/presentation/search_toggle.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zendor::store {

namespace {

QWidget* skeletonRow()
{
    return new PackageListItem({.title = subscription_texts::skeletonPackTitle, .arrow = true});
}

bool isPurchased(const SubscriptionPackEntity& pack)
{
    return pack.userPurchased.value_or(false);
}

} // namespace

BuySubscriptionPage::BuySubscriptionPage(std::shared_ptr<SubscriptionController> controller, ServiceLocator& locator,
                                         WidgetClock& clock, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), clock_(clock), locator_(locator)
{
    setObjectName(QStringLiteral("buySubscriptionPage"));
    // buildActions runs while these arguments are being built, so total_ and basket_ are set
    // before the listener below can reach onState, which uses both without a null check.
    list_ = buildPagedListPage(
                *this, controller_->packsPaging(),
                [this](qsizetype index, QWidget* rowParent) { return buildRow(index, rowParent); },
                {.appBar = {.leadingIcon = QStringLiteral("assets/images/ic_category.svg"), .action = buildActions()},
                 .title = subscription_texts::storeTitle,
                 .listName = QStringLiteral("subscriptionPacksList"),
                 .placeholders = PagedListPlaceholders::withSkeleton(&skeletonRow),
                 .keyboardClock = &clock_})
                .list;

    // Listening starts before the two requests, so that a state sent while they start is not
    // missed.
    controller_->listen(this, [this](const SubscriptionState& state) { onState(state); });
    startDetached(controller_->getSubscriptionCartCount());
    controller_->getSubscriptions();
}

QWidget* BuySubscriptionPage::buildActions()
{
    auto* actions = new QWidget(this);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px4);
    searchField_ = new PagedListSearchField(nullptr, clock_);
    searchField_->setObjectName(QStringLiteral("subscriptionPacksSearch"));
    connect(searchField_, &PagedListSearchField::queryChanged, this, [this](const std::optional<QString>& query) {
        controller_->getSubscriptions({.refresh = true, .search = query});
    });
    auto* search = new SearchToggle(controller_, searchField_, actions);
    total_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return s.px12; }, search);
    total_->setObjectName(QStringLiteral("subscriptionPacksTotal"));
    // Hidden until the first `loaded` state brings a number, so no empty label takes up room
    // beside the search button.
    total_->hide();
    search->addBeforeButton(total_);
    row->addWidget(search);
    row->addWidget(buildBasket(actions));
    return actions;
}

QWidget* BuySubscriptionPage::buildBasket(QWidget* parent)
{
    basket_ = new BasketButton([this] { openCart(); }, parent);
    return basket_;
}

QWidget* BuySubscriptionPage::buildRow(qsizetype index, QWidget* parent)
{
    // The row keeps the shared pack pointer rather than the index, so a later tap opens the pack
    // the row was built for even if the list has changed since.
    const SubscriptionPackPtr pack = controller_->packsPaging().itemAt(index);
    auto* row = new PackageListItem({.title = pack->name.value_or(QString()),
                                     .purchased = isPurchased(*pack),
                                     .onTap = [this, pack] { openPack(pack); },
                                     .arrow = true},
                                    parent);
    // The purchase mark changes in place: `loaded` shows it on the rows already built.
    controller_->listenWhen(row, whenStatus(SubscriptionStateStatus::loaded),
                            [row, pack](const SubscriptionState&) { row->setPurchased(isPurchased(*pack)); });
    return row;
}

void BuySubscriptionPage::onState(const SubscriptionState& state)
{
    switch (state.status) {
    case SubscriptionStateStatus::loaded:
        // A missing total reads as 0, and a total of 12 reads as "12".
        total_->setText(QString::number(controller_->totalCount().value_or(0)));
        total_->show();
        break;
    case SubscriptionStateStatus::cartCountLoaded:
        showBadge();
        break;
    // Plan and cart failures that begin in the buy sheet are reported here too: the sheet shares
    // this controller and only rebuilds its own widgets on them.
    case SubscriptionStateStatus::failed:
    case SubscriptionStateStatus::cartCountFailed:
    case SubscriptionStateStatus::failedSubscribePlan:
    case SubscriptionStateStatus::addToCartFailed:
    case SubscriptionStateStatus::deleteFromCartFailed:
        if (controller_->lastFailure())
            locator_.get<AppUtil>()->showFailureMessage(this, controller_->lastFailure()->error());
        break;
    // The remaining states, such as a changed plan choice, need nothing from the page; the sheet
    // listens for those it draws.
    default:
        break;
    }
}

void BuySubscriptionPage::showBadge()
{
    basket_->showCount(controller_->cartCount());
}

void BuySubscriptionPage::openPack(const SubscriptionPackPtr& pack)
{
    // The on-screen keyboard of the search goes; the focus stays on the row, to come back to it.
    KeyboardPort::system().hide();
    // The plans are requested by pack id, so a pack without one opens nothing, though the keyboard
    // has already been hidden.
    if (!pack->id)
        return;
    // The payment can end after the page is gone, so the callback checks this pointer before it
    // touches controller_.
    const QPointer<BuySubscriptionPage> self(this);
    BuySubscriptionSheetOptions sheet;
    sheet.context = this;
    sheet.controller = controller_;
    sheet.packId = *pack->id;
    sheet.packName = pack->name.value_or(QString());
    sheet.testCount = pack->quizCount;
    sheet.onWalletPaid = [self, pack](const SubscribePlanEntity& plan) {
        if (!self)
            return;
        // Bought outside the cart: the count changes only when the plan was in it.
        if (plan.isAddedToCart.value_or(false))
            self->controller_->decreaseCartCount(1);
        // The pack is marked whether or not the plan was in the cart; only the count depends on
        // that.
        self->controller_->markPackPurchased(pack->id);
    };
    sheet.locator = &locator_;
    sheet.clock = &clock_;
    showBuySubscriptionSheet(std::move(sheet));
}

void BuySubscriptionPage::openCart()
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator)
        return;
    const QPointer<BuySubscriptionPage> self(this);
    auto opened = navigator->pushNamedForResult(routes::cartPage);
    // The lambda captures nothing on purpose: a coroutine keeps its parameters in its own frame,
    // while captures would die with the temporary lambda at the end of this statement, long before
    // the cart page returns.
    startDetached([](QPointer<BuySubscriptionPage> page, QCoro::Task<QVariant> task) -> QCoro::Task<> {
        const QVariant result = co_await std::move(task);
        // The page is checked after the wait, since it can be destroyed meanwhile. A result of
        // another type, such as an empty QVariant, is dropped and the controller is left as it
        // was.
        if (page && result.canConvert<CartPageResult>())
            page->controller_->applyCartResult(result.value<CartPageResult>());
    }(self, std::move(opened)));
}

} // namespace zendor::store

#include "moc_buy_subscription_page.cpp"
