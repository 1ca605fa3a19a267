#pragma once

#include "core/base/widget_clock.h"
#include "features/store/subscriptions/presentation/subscription_controller.h"

#include <QWidget>

#include <memory>

namespace zendor {
class CustomAppBar;
class PagedListSearchField;
class PagedListView;
} // namespace zendor

namespace zendor::store {

// "/mySubscriptionPage": the user's subscriptions page by page; a row opens its lessons.
// Embedded (the review section's tab) it is the list alone: no app bar, search or background.
// A failed page (offline or refused) shows no message, only the list's retry.
class MySubscriptionPage : public QWidget {
    Q_OBJECT
public:
    explicit MySubscriptionPage(std::shared_ptr<SubscriptionController> controller, bool embedded,
                                ServiceLocator& locator, WidgetClock& clock = WidgetClock::system(),
                                QWidget* parent = nullptr);

    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] CustomAppBar* appBar() const { return appBar_; }
    [[nodiscard]] PagedListSearchField* searchField() const { return searchField_; }

    void openSubscription(const MySubscriptionsListDataEntity& subscription);
    // Pops, or to the home page when nothing lies below (reached by clearing the stack).
    void leave();

private:
    QWidget* buildSearch(WidgetClock& clock);
    QWidget* buildRow(qsizetype index, QWidget* parent);

    std::shared_ptr<SubscriptionController> controller_;
    ServiceLocator& locator_;
    PagedListView* list_ = nullptr;
    CustomAppBar* appBar_ = nullptr;
    PagedListSearchField* searchField_ = nullptr;
};

} // namespace zendor::store
