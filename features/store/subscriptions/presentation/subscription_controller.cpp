/*
 * Runs the subscription and cart requests and publishes their progress as successive
 * SubscriptionState values. List requests pass through requestPage to one of two loaders, which
 * call fetchPacks or fetchMySubscriptions and report loaded or failed. Plan and cart requests go
 * through statusRequest, with handlers for start, success and failure and a member that governs
 * overlapping calls. Emissions copy the current state and change the status with the few fields
 * concerned, so listeners pick their changes by status; getSubscriptionPlans alone begins from a
 * fresh state.
 */
#include "features/store/subscriptions/presentation/subscription_controller.h"

#include "core/app/controller_request.h"
#include "core/base/detached_task.h"
#include "core/utils/digits.h"
#include "core/widget/paged_list/envelope_page.h"
#include "features/store/api/domain/cart_service.h"
#include "features/store/api/presentation/cart_page_result.h"

#include <algorithm>
#include <iterator>

namespace zendor::store {

namespace {

// The service is looked up inside the request, so a failed lookup is the request's failure.
QCoro::Task<std::optional<int>> cartRows(std::shared_ptr<CartService> service)
{
    // The by-value parameter lives in the coroutine frame, so the service stays alive until
    // getCart has answered.
    auto call = service->getCart();
    const DataSuccess<CartListEntity> cart = co_await std::move(call);
    if (!cart.data().itemList)
        co_return std::nullopt;
    // An absent item list gives no count above, while an empty one gives 0 here.
    co_return static_cast<int>(cart.data().itemList->size());
}

bool titleHolds(const std::optional<QString>& title, const QString& query)
{
    // Just the title is converted here, so the caller must pass a query already in Latin digits.
    // The title "Lesson ۱۲" is compared as "Lesson 12" and holds "12". A missing title counts as
    // empty, letter case matters, and an empty query matches every row.
    return toLatinDigits(title.value_or(QString())).contains(query);
}

template <class Row>
std::vector<Row> matching(const std::vector<Row>& rows, const QString& query)
{
    std::vector<Row> kept;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                 [&](const Row& row) { return titleHolds(row.title, query); });
    return kept;
}

} // namespace

// The loaders are given packs_ and mySubscriptions_ on construction. Members are initialised in
// declaration order, so each paging controller must stay declared before its loader in the header.
SubscriptionController::SubscriptionController(GetSubscriptionsUseCase& getSubscriptions,
                                               GetSubscriptionPlansUseCase& getPlans,
                                               GetMySubscriptionsUseCase& getMySubscriptions, ServiceLocator& locator)
    : Controller(SubscriptionState{}),
      getSubscriptions_(getSubscriptions),
      getPlans_(getPlans),
      getMySubscriptions_(getMySubscriptions),
      locator_(locator),
      packsLoader_(packs_, [this](int page, const std::optional<QString>& search) { return fetchPacks(page, search); },
                   {[this](const auto&) { emitStatus(SubscriptionStateStatus::loaded); },
                    [this](const DataFailed& failure) { fail(SubscriptionStateStatus::failed, failure); }}),
      mySubscriptionsLoader_(
          mySubscriptions_,
          [this](int page, const std::optional<QString>& search) { return fetchMySubscriptions(page, search); },
          {[this](const auto&) { emitStatus(SubscriptionStateStatus::loaded); },
           [this](const DataFailed& failure) { fail(SubscriptionStateStatus::failed, failure); }})
{
    connect(this, &StateHolderBase::closed, &packs_, &PagingControllerBase::dispose);
    connect(this, &StateHolderBase::closed, &mySubscriptions_, &PagingControllerBase::dispose);
}

SubscriptionController::~SubscriptionController() = default;

SubscriptionState SubscriptionController::withStatus(SubscriptionStateStatus status) const
{
    SubscriptionState next = state();
    next.status = status;
    return next;
}

void SubscriptionController::emitStatus(SubscriptionStateStatus status)
{
    emitState(withStatus(status));
}

void SubscriptionController::emitCount(CartCount count)
{
    SubscriptionState next = withStatus(SubscriptionStateStatus::cartCountLoaded);
    next.cartCount = count.rows();
    emitState(next);
}

void SubscriptionController::fail(SubscriptionStateStatus status, const DataFailed& failure)
{
    // Stored before the emission, so a listener reacting to the failed status already reads this
    // failure from lastFailure().
    lastFailure_ = failure;
    emitStatus(status);
}

SubscribePlanPtr SubscriptionController::chosenPlan() const
{
    const auto& plans = state().subscribePlans;
    if (!plans || plans->empty())
        return nullptr;
    const std::optional<qint64> chosen = state().subscriptionRadio;
    if (!chosen)
        return plans->front();
    // The first plan stands in only when nothing is chosen. With plans 4 and 7, no choice gives
    // plan 4, a choice of 7 gives plan 7, and a choice of 9 gives null, so callers must handle
    // null even when plans are loaded.
    const auto found =
        std::find_if(plans->begin(), plans->end(), [&](const SubscribePlanPtr& plan) { return plan->id == chosen; });
    return found == plans->end() ? nullptr : *found;
}

template <class Row>
void SubscriptionController::requestPage(PagedListLoader<Row>& loader, const SubscriptionListOptions& options)
{
    std::optional<QString> search = toLatinDigits(options.search);
    // A refresh or a changed query goes to search(), and options.page is then ignored: asking for
    // page 3 with a new query does not load page 3 of it. The query is converted to Latin digits
    // before the comparison, so the same number typed in other digits is not taken for a new
    // search.
    if (options.refresh || search != loader.query()) {
        loader.search(std::move(search));
        return;
    }
    loader.loadPage(options.page);
}

void SubscriptionController::getSubscriptions(SubscriptionListOptions options)
{
    requestPage(packsLoader_, options);
}

void SubscriptionController::loadMySubscriptions(SubscriptionListOptions options)
{
    requestPage(mySubscriptionsLoader_, options);
}

GuardedTask<PageOfItems<SubscriptionPackPtr>> SubscriptionController::fetchPacks(int page,
                                                                                 std::optional<QString> search)
{
    // page_ and the loading status are shared with fetchMySubscriptions, so they reflect whichever
    // list asked last.
    page_ = page;
    emitStatus(SubscriptionStateStatus::loading);
    const GetSubscriptionsParams params{page, std::move(search)};
    auto request = getSubscriptions_.call(params);
    const DataSuccess<BaseResponse<SubscriptionsListEntity>> answer = co_await std::move(request);
    const std::optional<Pagination> pagination = answer.data().pagination();
    // Pack pages alone set this total. It has no value until the first one arrives, and becomes 0
    // when the pagination or its total is missing.
    totalCount_ = pagination && pagination->total ? *pagination->total : 0;
    co_return pageOf(answer.data());
}

GuardedTask<PageOfItems<MySubscriptionsListDataEntity>>
SubscriptionController::fetchMySubscriptions(int page, std::optional<QString> search)
{
    page_ = page;
    emitStatus(SubscriptionStateStatus::loading);
    const MySubscriptionsParams params{page, std::move(search)};
    auto request = getMySubscriptions_.getMySubscriptions(params);
    const DataSuccess<BaseResponse<MySubscriptionsListEntity>> answer = co_await std::move(request);
    co_return pageOf(answer.data());
}

GuardedTask<void> SubscriptionController::getSubscriptionCartCount()
{
    // The count has a running flag of its own, apart from the one for adding and removing, so a
    // recount is not held back by a cart change under way.
    auto request = statusRequest(
        *this, {.running = &cartCountRunning_}, [this] { emitStatus(SubscriptionStateStatus::cartCountLoading); },
        [this] { return cartRows(locator_.get<CartService>()); },
        [this](const std::optional<int>& rows) { emitCount(CartCount(rows)); },
        [this](const DataFailed& failure) { fail(SubscriptionStateStatus::cartCountFailed, failure); });
    co_await std::move(request);
}

GuardedTask<void> SubscriptionController::getSubscriptionPlans(qint64 subscribePackId)
{
    // A later sheet asked for its own pack's plans: an earlier answer belongs to no open sheet.
    auto request = statusRequest(
        *this, {.latest = &plansRequest_},
        [this] {
            // Drops the previous pack's plans, chosen id and cart row, along with the search flag
            // and search matches; the status and the basket count are carried over. The loading
            // status follows in a second emission, after plansWereEmpty_ is cleared, so its
            // listeners see nothing left from the earlier pack.
            SubscriptionState fresh;
            fresh.status = state().status;
            fresh.cartCount = state().cartCount;
            emitState(fresh);
            plansWereEmpty_ = false;
            emitStatus(SubscriptionStateStatus::loadingSubscribePlan);
        },
        [this, params = GetSubscriptionPlansParams{subscribePackId}] { return getPlans_.call(params); },
        [this](const DataSuccess<SubscriptionsPlanListEntity>& answer) { showPlans(answer.data().data); },
        [this](const DataFailed& failure) { fail(SubscriptionStateStatus::failedSubscribePlan, failure); });
    co_await std::move(request);
}

void SubscriptionController::showPlans(const std::optional<std::vector<SubscribePlanPtr>>& plans)
{
    // A successful answer without plans ends in the failed status too. lastFailure_ is left as it
    // was, so plansWereEmpty_ is what tells this case apart, and it must be set before the
    // emission.
    if (!plans || plans->empty()) {
        plansWereEmpty_ = true;
        emitStatus(SubscriptionStateStatus::failedSubscribePlan);
        return;
    }
    SubscriptionState loaded = withStatus(SubscriptionStateStatus::loadedSubscribePlan);
    loaded.subscriptionRadio = plans->front()->id;
    loaded.subscribePlans = *plans;
    emitState(loaded);
}

void SubscriptionController::selectPlan(std::optional<qint64> planId)
{
    SubscriptionState next = withStatus(SubscriptionStateStatus::changeSubsPlanRadio);
    // No id means the first plan, or no choice at all while there are no plans. A given id is
    // stored without checking that it belongs to a loaded plan; chosenPlan() returns null if it
    // does not.
    if (!planId && state().subscribePlans && !state().subscribePlans->empty())
        planId = state().subscribePlans->front()->id;
    next.subscriptionRadio = planId;
    emitState(next);
}

GuardedTask<bool> SubscriptionController::addPlanToCart(qint64 planId)
{
    // The running flag is the one removePlanFromCart uses, so an add and a removal exclude each
    // other as well.
    return statusRequest(
        *this, {.running = &cartRequestRunning_}, [this] { emitStatus(SubscriptionStateStatus::addToCartLoading); },
        [this, planId] {
            return callHolding(locator_.get<CartService>(), [planId](CartService& cart) {
                return cart.addToCart(BuyItemType::subscribePack, planId);
            });
        },
        [this, planId](const std::optional<qint64>& cartRowId) {
            // The marks are written through the plan pointers before the emission. States compare
            // plans by identity, so a mark alone would not make a new state; the status emitted
            // afterwards is what tells listeners to read it.
            if (state().subscribePlans)
                for (const SubscribePlanPtr& plan : *state().subscribePlans)
                    if (plan->id == planId) {
                        plan->isAddedToCart = true;
                        plan->itemCartId = cartRowId;
                    }
            SubscriptionState added = withStatus(SubscriptionStateStatus::addToCartLoaded);
            added.itemCartId = cartRowId;
            emitState(added);
            // The count is adjusted locally instead of being fetched again. Listeners get
            // addToCartLoaded first and cartCountLoaded after it.
            emitCount(cartCount().added());
        },
        [this](const DataFailed& failure) { fail(SubscriptionStateStatus::addToCartFailed, failure); });
}

GuardedTask<bool> SubscriptionController::removePlanFromCart(std::optional<qint64> cartRowId)
{
    return statusRequest(
        *this, {.skip = !cartRowId, .running = &cartRequestRunning_},
        [this] { emitStatus(SubscriptionStateStatus::deleteFromCartLoading); },
        [this, cartRowId] {
            return callHolding(locator_.get<CartService>(),
                               [cartRowId](CartService& cart) { return cart.removeFromCart(cartRowId.value_or(0)); });
        },
        [this, cartRowId](const auto&) {
            // The plan is found by its cart row, since the caller passes no plan id. Both marks
            // are cleared together, so a plan not in the cart keeps no stale row id.
            if (state().subscribePlans)
                for (const SubscribePlanPtr& plan : *state().subscribePlans)
                    if (plan->itemCartId == cartRowId) {
                        plan->isAddedToCart = false;
                        plan->itemCartId.reset();
                    }
            SubscriptionState removed = withStatus(SubscriptionStateStatus::deleteFromCartLoaded);
            removed.itemCartId.reset();
            emitState(removed);
            // A count that was never loaded stays unknown, as there is nothing to subtract from.
            if (state().cartCount)
                emitCount(cartCount().removed(1));
        },
        [this](const DataFailed& failure) { fail(SubscriptionStateStatus::deleteFromCartFailed, failure); });
}

void SubscriptionController::toggleSearchBar(bool open)
{
    SubscriptionState next = withStatus(SubscriptionStateStatus::toggleSearchBar);
    next.toggleSearchBar = open;
    emitState(next);
}

void SubscriptionController::decreaseCartCount(int rows)
{
    if (!state().cartCount)
        return;
    emitCount(cartCount().removed(rows));
}

void SubscriptionController::markPackPurchased(std::optional<qint64> packId)
{
    // The pack may not be among the loaded rows; then no mark is set, but the emissions and the
    // recount below still happen.
    if (packId && packs_.itemList()) {
        const auto& rows = *packs_.itemList();
        const auto found =
            std::find_if(rows.begin(), rows.end(), [&](const SubscriptionPackPtr& pack) { return pack->id == packId; });
        if (found != rows.end())
            (*found)->userPurchased = true;
    }
    // The rows already built re-read their mark on `loaded`.
    emitStatus(SubscriptionStateStatus::initial);
    // Passing through initial first makes loaded a change of state even if the status was loaded
    // already. The purchase mark itself is set in place and is not part of SubscriptionState.
    emitStatus(SubscriptionStateStatus::loaded);
    // Bought outside the cart: the server takes the plan's row out of its cart, and the badge follows it.
    startDetached(getSubscriptionCartCount());
}

void SubscriptionController::applyCartResult(const CartPageResult& result)
{
    // Bought rows have left the cart just like removed ones: 1 removed and 2 bought lower the
    // count by 3.
    decreaseCartCount(static_cast<int>(result.removed.size() + result.bought.size()));
    const bool boughtPlans = std::any_of(result.bought.begin(), result.bought.end(), [](const CartItemRef& row) {
        return row.itemType == BuyItemType::subscribePack;
    });
    if (boughtPlans)
        packsLoader_.reload();
}

// Each call filters the full rows it is given, not the previous matches, so shortening the query
// brings rows back.
void SubscriptionController::searchItems(const MySubscriptionDetailRows& rows, const QString& query)
{
    const QString latin = toLatinDigits(query);
    MySubscriptionDetailRows kept;
    // An absent list stays absent, while a list without matches becomes an empty one, so the two
    // cases remain distinct in the result.
    if (rows.lessons)
        kept.lessons = matching(*rows.lessons, latin);
    if (rows.packages)
        kept.packages = matching(*rows.packages, latin);
    SubscriptionState next = withStatus(SubscriptionStateStatus::searchItems);
    next.searchResponseItems = std::move(kept);
    emitState(next);
}

} // namespace zendor::store

#include "moc_subscription_controller.cpp"
