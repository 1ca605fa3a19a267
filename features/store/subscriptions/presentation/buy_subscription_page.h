/*
 * Declares the packs page, which joins a paged list, a search field, a total label and a basket
 * around one SubscriptionController. The constructor creates the widgets that the accessors hand
 * out, while rows are built whenever the list asks for one. State changes arrive in onState, which
 * updates the total or the badge, or shows a failure.
 */
#pragma once

#include "core/base/widget_clock.h"
#include "features/store/api/presentation/basket_button.h"
#include "features/store/subscriptions/presentation/subscription_controller.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace zendor {
class IconButton;
class PagedListSearchField;
class PagedListView;
class TextLabel;
} // namespace zendor

namespace zendor::store {

// "/buySubscriptionPage": the subscription packs ("انتخاب رشته") with a search and the basket;
// a pack opens its plans in the buy sheet.
class BuySubscriptionPage : public QWidget {
    Q_OBJECT
public:
    explicit BuySubscriptionPage(std::shared_ptr<SubscriptionController> controller, ServiceLocator& locator,
                                 WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    [[nodiscard]] PagedListView* list() const { return list_; }
    [[nodiscard]] PagedListSearchField* searchField() const { return searchField_; }
    [[nodiscard]] TextLabel* totalLabel() const { return total_; }
    // Goes through basket_ without a check, so it may be called only once the constructor has
    // built the action row.
    [[nodiscard]] QLabel* basketBadge() const { return basket_->badge(); }
    [[nodiscard]] IconButton* basketButton() const { return basket_->button(); }

    void openPack(const SubscriptionPackPtr& pack);
    void openCart();

private:
    QWidget* buildActions();
    QWidget* buildBasket(QWidget* parent);
    QWidget* buildRow(qsizetype index, QWidget* parent);
    void onState(const SubscriptionState& state);
    void showBadge();

    std::shared_ptr<SubscriptionController> controller_;
    // The clock and the locator are held by reference and must outlive the page.
    WidgetClock& clock_;
    ServiceLocator& locator_;
    PagedListView* list_ = nullptr;
    PagedListSearchField* searchField_ = nullptr;
    TextLabel* total_ = nullptr;
    BasketButton* basket_ = nullptr;
};

} // namespace zendor::store
