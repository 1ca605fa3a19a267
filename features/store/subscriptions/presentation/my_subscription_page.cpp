/*
 * Shows the user's subscriptions as a paged list on top of the shared controller. The constructor
 * hands buildPagedListPage the paging controller, a row builder and the frame options, then starts
 * the first load; rows are built later by index from whatever the paging controller holds. Unless
 * the page is embedded, a search field sends its queries back to the controller as refreshing
 * loads. Tapping a row turns its lessons into detail rows and pushes the detail route.
 */
#include "features/store/subscriptions/presentation/my_subscription_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/core_routes.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "features/store/api/presentation/my_subscription_item.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/store/subscriptions/presentation/search_toggle.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

namespace zendor::store {

MySubscriptionPage::MySubscriptionPage(std::shared_ptr<SubscriptionController> controller, bool embedded,
                                       ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), locator_(locator)
{
    setObjectName(QStringLiteral("mySubscriptionPage"));
    PagedListPageOptions frame{.embedded = embedded,
                               .leaveTo = routes::home,
                               .listName = QStringLiteral("mySubscriptionsList"),
                               .placeholders =
                                   PagedListPlaceholders::withSkeleton([] { return MySubscriptionItem::sample(); }),
                               .keyboardClock = &clock};
    if (!embedded) {
        // This has to run before frame is moved into buildPagedListPage. It also sets
        // searchField_, so searchField() returns null on an embedded page.
        frame.appBar.action = buildSearch(clock);
        frame.title = subscription_texts::mySubscriptionsTitle;
    }
    const PagedListFrame built = buildPagedListPage(
        *this, controller_->mySubscriptionsPaging(),
        [this](qsizetype index, QWidget* rowParent) { return buildRow(index, rowParent); }, std::move(frame));
    list_ = built.list;
    appBar_ = built.appBar;

    // A failed page says nothing: the list shows its own retry, on the first page
    // or in its footer.
    controller_->loadMySubscriptions();
}

QWidget* MySubscriptionPage::buildSearch(WidgetClock& clock)
{
    searchField_ = new PagedListSearchField(nullptr, clock);
    searchField_->setObjectName(QStringLiteral("mySubscriptionsSearch"));
    connect(searchField_, &PagedListSearchField::queryChanged, this, [this](const std::optional<QString>& query) {
        controller_->loadMySubscriptions({.refresh = true, .search = query});
    });
    return new SearchToggle(controller_, searchField_, this);
}

QWidget* MySubscriptionPage::buildRow(qsizetype index, QWidget* parent)
{
    // The tap handler captures this copy by value, so it does not depend on the paging controller
    // still holding the item at this index after a refresh.
    const MySubscriptionsListDataEntity subscription = controller_->mySubscriptionsPaging().itemAt(index);
    return new MySubscriptionItem(
        subscription.subscribePack.value_or(QString()), subscription.subscribePlan, subscription.endTime,
        [this, subscription] { openSubscription(subscription); }, parent);
}

void MySubscriptionPage::openSubscription(const MySubscriptionsListDataEntity& subscription)
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator)
        return;
    // Missing lessons become an empty vector, so the detail page opens for such a subscription
    // too.
    const MySubscriptionDetailRows rows =
        MySubscriptionDetailRows::ofLessons(subscription.lessons.value_or(std::vector<MySubscriptionLessonEntity>{}));
    // The arguments are positional and type-erased: a QString, the detail rows and an empty
    // std::optional<qint64>. std::any_cast needs the exact stored type, so a change of type or
    // order here must be matched where the route reads them.
    navigator->pushNamed(routes::mySubscriptionDetail,
                         RouteArgumentList{std::any(subscription.subscribePack.value_or(QString())), std::any(rows),
                                           std::any(std::optional<qint64>())});
}

void MySubscriptionPage::leave()
{
    leavePage(*this, routes::home);
}

} // namespace zendor::store

#include "moc_my_subscription_page.cpp"
