#pragma once

#include "core/app/controller_request.h"
#include "core/base/guarded_task.h"
#include "core/base/service_locator.h"
#include "core/base/state_holder.h"
#include "core/network/data_state.h"
#include "core/widget/paged_list/paged_list_loader.h"
#include "core/widget/paged_list/paging_controller.h"
#include "features/store/api/domain/cart_count.h"
#include "features/store/api/domain/get_my_subscriptions_use_case.h"
#include "features/store/subscriptions/domain/subscription_use_cases.h"
#include "features/store/subscriptions/presentation/subscription_state.h"

#include <optional>

namespace zendor::store {

struct CartPageResult;

struct SubscriptionListOptions {
    // Drops the rows and loads page 1 for the search, also while a page loads (it then runs
    // when that load ends).
    bool refresh = false;
    std::optional<QString> search;
    int page = 1;
};

// The one state holder of the store page, its buy sheet and the my-subscriptions pages: the
// packs or the user's subscriptions page by page, the open sheet's plans, the cart and the
// basket count.
class SubscriptionController : public Controller<SubscriptionState> {
    Q_OBJECT
public:
    SubscriptionController(GetSubscriptionsUseCase& getSubscriptions, GetSubscriptionPlansUseCase& getPlans,
                           GetMySubscriptionsUseCase& getMySubscriptions, ServiceLocator& locator);
    ~SubscriptionController() override;

    // The page of the last list request.
    [[nodiscard]] int page() const { return page_; }
    // The server's total of the last loaded pack page, 0 when it gave none.
    [[nodiscard]] std::optional<qint64> totalCount() const { return totalCount_; }
    [[nodiscard]] PagingController<SubscriptionPackPtr>& packsPaging() { return packs_; }
    [[nodiscard]] PagingController<MySubscriptionsListDataEntity>& mySubscriptionsPaging() { return mySubscriptions_; }
    [[nodiscard]] CartCount cartCount() const { return CartCount(state().cartCount); }
    // The failure of the latest request that failed.
    [[nodiscard]] const std::optional<DataFailed>& lastFailure() const { return lastFailure_; }
    // Whether the last plan request failed because the pack has no plans.
    [[nodiscard]] bool plansWereEmpty() const { return plansWereEmpty_; }
    // The chosen plan: the one of subscriptionRadio, else the first.
    [[nodiscard]] SubscribePlanPtr chosenPlan() const;
    [[nodiscard]] bool isCartRequestRunning() const { return cartRequestRunning_; }

    // Later pages are asked for by the paging controllers with the same search.
    void getSubscriptions(SubscriptionListOptions options = {});
    void loadMySubscriptions(SubscriptionListOptions options = {});
    GuardedTask<void> getSubscriptionCartCount();
    // Only the latest pack's answer is shown; an earlier one still out is dropped.
    GuardedTask<void> getSubscriptionPlans(qint64 subscribePackId);
    void selectPlan(std::optional<qint64> planId);
    // One cart request at a time: another asked for meanwhile answers false.
    GuardedTask<bool> addPlanToCart(qint64 planId);
    GuardedTask<bool> removePlanFromCart(std::optional<qint64> cartRowId);
    void toggleSearchBar(bool open);
    void decreaseCartCount(int rows);
    void markPackPurchased(std::optional<qint64> packId);
    // What the cart page popped with: every row lowers the count; bought plans reload the packs,
    // whose purchase marks then come from the server.
    void applyCartResult(const CartPageResult& result);
    // Keeps the rows whose title holds the query, digits compared in Latin form.
    void searchItems(const MySubscriptionDetailRows& rows, const QString& query);

private:
    GuardedTask<PageOfItems<SubscriptionPackPtr>> fetchPacks(int page, std::optional<QString> search);
    GuardedTask<PageOfItems<MySubscriptionsListDataEntity>> fetchMySubscriptions(int page,
                                                                                 std::optional<QString> search);
    template <class Row>
    static void requestPage(PagedListLoader<Row>& loader, const SubscriptionListOptions& options);
    SubscriptionState withStatus(SubscriptionStateStatus status) const;
    void emitStatus(SubscriptionStateStatus status);
    void emitCount(CartCount count);
    void fail(SubscriptionStateStatus status, const DataFailed& failure);
    void showPlans(const std::optional<std::vector<SubscribePlanPtr>>& plans);

    GetSubscriptionsUseCase& getSubscriptions_;
    GetSubscriptionPlansUseCase& getPlans_;
    GetMySubscriptionsUseCase& getMySubscriptions_;
    ServiceLocator& locator_;
    int page_ = 1;
    std::optional<qint64> totalCount_;
    std::optional<DataFailed> lastFailure_;
    LatestRequest plansRequest_;
    bool plansWereEmpty_ = false;
    bool cartCountRunning_ = false;
    bool cartRequestRunning_ = false;
    PagingController<SubscriptionPackPtr> packs_;
    PagedListLoader<SubscriptionPackPtr> packsLoader_;
    PagingController<MySubscriptionsListDataEntity> mySubscriptions_;
    PagedListLoader<MySubscriptionsListDataEntity> mySubscriptionsLoader_;
};

} // namespace zendor::store
