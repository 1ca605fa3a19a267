#include "features/store/subscriptions/presentation/my_subscription_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/logo_background.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/paged_list/paged_list_view.h"
#include "core/widget/text_label.h"
#include "features/shell/routes.h"
#include "features/store/subscriptions/presentation/my_subscription_item.h"
#include "features/store/subscriptions/presentation/search_toggle.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"
#include "features/store/subscriptions/routes.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor {

MySubscriptionPage::MySubscriptionPage(std::shared_ptr<SubscriptionController> controller, bool embedded,
                                       WidgetClock& clock, ServiceLocator& locator, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), locator_(locator)
{
    setObjectName(QStringLiteral("mySubscriptionPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* body = this;
    if (!embedded) {
        column->addWidget(buildAppBar(clock));
        body = new LogoBackground(this);
        column->addWidget(body, 1);
    }
    auto* bodyLayout = embedded ? column : new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 10, 10, 10);
    list_ = new PagedListView(
        controller_->mySubscriptionsPaging(),
        [this](qsizetype index, QWidget* rowParent) { return buildRow(index, rowParent); }, body,
        PagedListPlaceholders::withSkeleton([] { return MySubscriptionItem::sample(); }));
    list_->setObjectName(QStringLiteral("mySubscriptionsList"));
    list_->setRowSpacing(4);
    bodyLayout->addWidget(list_, 1);
    hideKeyboardOnScroll(list_->scrollArea(), KeyboardPort::system(), clock);

    // A failed page says nothing: the list shows its own retry, on the first page
    // or in its footer.
    controller_->loadMySubscriptions();
}

QWidget* MySubscriptionPage::buildAppBar(WidgetClock& clock)
{
    searchField_ = new PagedListSearchField(nullptr, clock);
    searchField_->setObjectName(QStringLiteral("mySubscriptionsSearch"));
    connect(searchField_, &PagedListSearchField::queryChanged, this, [this](const std::optional<QString>& query) {
        controller_->loadMySubscriptions({.refresh = true, .search = query});
    });
    auto* search = new SearchToggle(controller_, searchField_, this);
    appBar_ = new CustomAppBar({.title = new TextLabel(
                                    subscription_texts::mySubscriptionsTitle,
                                    [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, this),
                                .action = search,
                                .onBack = [this] { leave(); }},
                               this);
    return appBar_;
}

QWidget* MySubscriptionPage::buildRow(qsizetype index, QWidget* parent)
{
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
    const MySubscriptionDetailRows rows =
        MySubscriptionDetailRows::ofLessons(subscription.lessons.value_or(std::vector<MySubscriptionLessonEntity>{}));
    navigator->pushNamed(routes::mySubscriptionDetail,
                         RouteArgumentList{std::any(subscription.subscribePack.value_or(QString())), std::any(rows),
                                           std::any(std::optional<qint64>())});
}

void MySubscriptionPage::leave()
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator)
        return;
    if (navigator->canPop())
        navigator->closePage(this);
    else
        navigator->pushReplacementNamed(routes::home);
}

} // namespace zendor

#include "moc_my_subscription_page.cpp"
