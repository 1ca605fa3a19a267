/*
 * Builds the dashboard, a scrolled column of header, banner slider, subscriptions strip and
 * suggested packages, over a controller shared with the slider. Loads go out as events and come
 * back as states, which two filtered listeners hand to onSuggestedState and onSubscriptionsState.
 * The refresh button, the refresh key and a pull down meet in refresh, where refreshing_ lets one
 * run at a time. A package tap opens a details sheet whose actions lead to buy and toggleCart; a
 * wallet payment or a finished cart change asks for the suggestions again.
 */
#include "features/home/presentation/dashboard_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/icon_button.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/package_list_item.h"
#include "core/widget/retry_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/catalogue/api/presentation/package_details_sheet.h"
#include "features/catalogue/api/presentation/package_payment.h"
#include "features/catalogue/api/routes.h"
#include "features/home/home_log.h"
#include "features/home/presentation/banner_slider.h"
#include "features/home/presentation/dashboard_texts.h"
#include "features/home/presentation/dashboard_tile.h"
#include "features/online_exam/api/routes.h"
#include "features/question_bank/api/domain/package_category_path.h"
#include "features/store/api/domain/cart_service.h"
#include "features/store/api/presentation/my_subscription_item.h"
#include "features/store/api/routes.h"
#include "features/store/api/subscriptions_routes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zendor::home {

using catalogue::PackageDetailsDialog;
using catalogue::PackageDetailsSheet;
using catalogue::showPackageDetailsSheet;
using catalogue::showPackagePaymentSheet;
using store::BuyItemType;
using store::CartService;
using store::MySubscriptionDetailRows;
using store::MySubscriptionItem;
using store::MySubscriptionLessonEntity;
using store::MySubscriptionsListDataEntity;
using store::MySubscriptionsListEntity;

namespace {

constexpr int kEdge = 16;
constexpr int kRefreshIndicatorTop = 40;
constexpr int kRefreshIndicatorSize = 36;
// The strip shows the first subscriptions only; "مشاهده همه" leads to the rest.
constexpr std::size_t kStripRows = 3;

// The holder starts without a parent; the layout it is added to gives it one, and the child
// belongs to the holder.
QWidget* centred(QWidget* child)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(Spacing::none, kEdge, Spacing::none, kEdge);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

// Empties a layout whose items are plain widgets, as both layouts cleared here are; a nested
// layout's widgets would be left behind.
void clearLayout(QVBoxLayout& layout)
{
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // takeAt only unlinks the widget, which is still a visible child of its parent, so it
            // is hidden until the deferred deletion runs.
            widget->hide();
            // Deferred because the retry button may be the one that set off this clearing;
            // deleting it at once would destroy it inside its own click.
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

// A drag down that starts while the page is scrolled to its top, anywhere on the page,
// refreshes once it has gone kDistance. It watches the presses without taking them, so the
// page's controls keep working.
class DashboardPage::PullToRefresh : public QObject {
public:
    static constexpr int kDistance = 80;

    // The filter sits on the application, since a press on a child control wouldn't reach a filter
    // on the page. As a QObject it drops out of the application when it is destroyed.
    PullToRefresh(DashboardPage& page) : page_(page) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The application filter sees the events of every object, so those that aren't widgets
        // inside the scroll area are passed over.
        if (!widget || !page_.scroll_->isAncestorOf(widget))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // An unaccepted press is offered to the parent widgets in turn and can pass here
            // several times. Setting the start anew each time does no harm, and a press on a
            // scrolled page leaves none.
            startY_.reset();
            if (page_.scroll_->verticalScrollBar()->value() == 0)
                startY_ = static_cast<QMouseEvent*>(event)->globalPosition().y();
            break;
        case QEvent::MouseButtonRelease:
            // Only the release counts: from a press at y 200, a release at 280 refreshes and one
            // at 279 doesn't, however far the pointer went in between.
            if (startY_ && static_cast<QMouseEvent*>(event)->globalPosition().y() - *startY_ >= kDistance)
                page_.refresh();
            // Clearing the start makes the same release count once, even if it is offered to a
            // parent widget next.
            startY_.reset();
            break;
        default:
            break;
        }
        // False lets the event go on to its widget.
        return false;
    }

private:
    DashboardPage& page_;
    std::optional<double> startY_;
};

DashboardPage::DashboardPage(std::shared_ptr<HomeController> controller, ServiceLocator& locator, WidgetClock& clock,
                             QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), locator_(locator), clock_(clock)
{
    setObjectName(QStringLiteral("dashboardPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(Spacing::noMargins);
    scroll_ = buildScrollBody({.objectName = QStringLiteral("dashboardScroll")}, this);
    outer->addWidget(scroll_);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, kEdge);
    column->setSpacing(Spacing::none);
    column->addWidget(buildHeader());
    slider_ = new BannerSlider(controller_, locator_, clock_, content);
    column->addWidget(slider_);
    column->addSpacing(kEdge);
    column->addWidget(buildSubscriptionsStrip());
    column->addWidget(buildSuggestedTitle());
    suggested_ = new QWidget(content);
    suggested_->setObjectName(QStringLiteral("suggestedPackages"));
    suggestedLayout_ = new QVBoxLayout(suggested_);
    suggestedLayout_->setContentsMargins(kEdge / 2, Spacing::none, kEdge / 2, Spacing::none);
    suggestedLayout_->setSpacing(Spacing::px4);
    column->addWidget(suggested_);
    // Takes up the spare height, so that short content stays at the top instead of being spread
    // over the page.
    column->addStretch(1);
    // The scroll area takes ownership of the content, and with it of the sections built above.
    scroll_->setWidget(content);

    // A child of the page, not of the content, so that it floats over the scroll area and doesn't
    // scroll away.
    refreshIndicator_ = new LoadingIndicator(kRefreshIndicatorSize, kRefreshIndicatorSize, this);
    refreshIndicator_->setObjectName(QStringLiteral("dashboardRefreshIndicator"));
    refreshIndicator_->hide();
    // Created after scroll_, which the filter reads for each widget event from its installation
    // on.
    pull_ = std::make_unique<PullToRefresh>(*this);

    // The handlers look only at the kind of state, not at its section. Without this filter, the
    // loading state of the banners would wipe the suggested packages too.
    controller_->listenWhen(
        this, [](const HomeState& state) { return sectionOf(state) == HomeStateStatus::suggestedPackages; },
        [this](const HomeState& state) { onSuggestedState(state); });
    controller_->listenWhen(
        this, [](const HomeState& state) { return sectionOf(state) == HomeStateStatus::mySubscriptions; },
        [this](const HomeState& state) { onSubscriptionsState(state); });
}

DashboardPage::~DashboardPage() = default;

QWidget* DashboardPage::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("dashboardHeader"));
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Window);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(kEdge, Spacing::px4, kEdge, kEdge);
    column->setSpacing(kEdge);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(Spacing::px8);
    // No text is searched here: the entry's callback opens the packages list.
    auto* search = new DashboardSearchEntry(
        dashboard_texts::searchHint, [this] { push(routes::packagesList); }, header);
    search->setObjectName(QStringLiteral("dashboardSearch"));
    searchRow->addWidget(search, 1);
    auto* refreshButton = new IconButton(
        QStringLiteral("assets/images/ic_refresh.svg"), [](const AppColors& c) { return c.primary; }, QSize(22, 22),
        header);
    refreshButton->setObjectName(QStringLiteral("dashboardRefresh"));
    refreshButton->setAccessibleName(dashboard_texts::refresh);
    refreshButton->setToolTip(dashboard_texts::refresh);
    connect(refreshButton, &QAbstractButton::clicked, this, &DashboardPage::refresh);
    searchRow->addWidget(refreshButton);
    column->addLayout(searchRow);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(Spacing::px8);
    const struct {
        const QString& title;
        const char* icon;
        const QString& route;
    } rows[] = {
        {dashboard_texts::specialPackages, "assets/images/ic_star_dashboard.svg", routes::specialCategory},
        {dashboard_texts::buyExam, "assets/images/ic_exam_on.svg", routes::onlineExamList},
        {dashboard_texts::buySubscription, "assets/images/ic_subscription_dashboard.svg", routes::buySubscription},
    };
    for (const auto& row : rows) {
        // The tile's callback outlives this table, so it captures a copy of the route instead of a
        // reference to the row.
        const QString route = row.route;
        tiles->addWidget(new DashboardTile(
                             row.title, QString::fromLatin1(row.icon), [this, route] { push(route); }, header),
                         1);
    }
    column->addLayout(tiles);
    return header;
}

QWidget* DashboardPage::buildSubscriptionsStrip()
{
    subscriptions_ = new QWidget;
    subscriptions_->setObjectName(QStringLiteral("subscriptionsStrip"));
    auto* column = new QVBoxLayout(subscriptions_);
    column->setContentsMargins(kEdge, Spacing::none, kEdge, kEdge);
    column->setSpacing(kEdge);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(
        new TextLabel(dashboard_texts::mySubscriptions, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }));
    titleRow->addStretch(1);
    auto* seeAll = new QPushButton(dashboard_texts::seeAll);
    seeAll->setObjectName(QStringLiteral("subscriptionsSeeAll"));
    seeAll->setFlat(true);
    seeAll->setCursor(Qt::PointingHandCursor);
    connect(seeAll, &QPushButton::clicked, this, [this] { push(routes::mySubscriptions); });
    titleRow->addWidget(seeAll);
    column->addLayout(titleRow);
    // The rows have a layout of their own, so clearing them leaves the title and the see-all
    // button in place.
    subscriptionRows_ = new QVBoxLayout;
    subscriptionRows_->setSpacing(Spacing::px4);
    column->addLayout(subscriptionRows_);
    // Stays hidden until showSubscriptions has rows for it, so a user without subscriptions
    // doesn't see a bare title.
    subscriptions_->hide();
    return subscriptions_;
}

QWidget* DashboardPage::buildSuggestedTitle()
{
    auto* title =
        new TextLabel(dashboard_texts::suggestedPackages, [](const AppTextStyles& s) { return boldTextStyle(s.px16); });
    title->setContentsMargins(kEdge, Spacing::none, kEdge, Spacing::px8);
    return title;
}

void DashboardPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show loads two sections; the slider asks for the banners in its own showEvent.
    // Coming back to the page later loads nothing again.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    controller_->add(home_event::getSuggestedPackages{true});
    controller_->add(home_event::getMySubscriptions{});
}

void DashboardPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeRefreshIndicator();
}

void DashboardPage::keyPressEvent(QKeyEvent* event)
{
    // F5, as the key presses of the page's controls come up to it.
    if (event->matches(QKeySequence::Refresh))
        refresh();
    else
        QWidget::keyPressEvent(event);
}

// No layout manages the indicator, so it is placed by hand at each resize and before each showing.
// On a page 400 wide its x is (400 - 36) / 2 = 182.
void DashboardPage::placeRefreshIndicator()
{
    refreshIndicator_->setGeometry((width() - kRefreshIndicatorSize) / 2, kRefreshIndicatorTop, kRefreshIndicatorSize,
                                   kRefreshIndicatorSize);
    // Siblings added later would otherwise lie over it.
    refreshIndicator_->raise();
}

void DashboardPage::refresh()
{
    // A second trigger during a running refresh is dropped, not queued.
    if (refreshing_)
        return;
    refreshing_ = true;
    placeRefreshIndicator();
    refreshIndicator_->show();
    auto loads = controller_->refresh();
    // The page may be closed while the loads run, so the task gets a guarded pointer to it and
    // takes over the loads.
    startDetached(finishRefresh(QPointer<DashboardPage>(this), std::move(loads)),
                  [](const std::exception_ptr&) { qCWarning(lcHome) << "the dashboard refresh failed"; });
}

// Ends what refresh began, once the loads have finished. It reaches the page through the pointer
// parameter alone, which turns null if the page is destroyed during the wait.
GuardedTask<> DashboardPage::finishRefresh(QPointer<DashboardPage> page, GuardedTask<> loads)
{
    co_await std::move(loads);
    if (!page)
        co_return;
    page->refreshing_ = false;
    page->refreshIndicator_->hide();
}

// The navigator is looked up from the page's place in the widget tree at each call. Outside a
// navigator the push comes to a warning in the log.
void DashboardPage::push(const QString& route)
{
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->pushNamed(route);
    else
        qCWarning(lcHome) << "no navigator to open" << route;
}

// Handles three cases: a spinner while loading, a retry button after a failure, and the rows once
// there are packages. Any other state leaves the section as it is.
void DashboardPage::onSuggestedState(const HomeState& state)
{
    if (state.is<home_state::loading>()) {
        clearLayout(*suggestedLayout_);
        suggestedLayout_->addWidget(centred(new LoadingIndicator(30, 30)));
    } else if (state.is<home_state::onError>()) {
        clearLayout(*suggestedLayout_);
        auto* retry = new RetryButton([this] { controller_->add(home_event::getSuggestedPackages{true}); });
        retry->setObjectName(QStringLiteral("suggestedRetry"));
        suggestedLayout_->addWidget(centred(retry));
    } else if (const question_bank::PackagesListEntity* packages = packagesOf(state)) {
        showSuggestedPackages(*packages);
    }
}

void DashboardPage::showSuggestedPackages(const question_bank::PackagesListEntity& packages)
{
    clearLayout(*suggestedLayout_);
    // An answer without a list leaves the section empty, as the old rows or the spinner are
    // already cleared.
    if (!packages.data)
        return;
    for (const question_bank::PackagePtr& package : *packages.data) {
        const QString title = buildPackageCategoryPath(*package, package->category.get(),
                                                       {.separator = QStringLiteral(">"), .includeTitle = true});
        // The tap handler captures its own PackagePtr, so it doesn't depend on the list in the
        // state, which a later answer may replace.
        suggestedLayout_->addWidget(new PackageListItem({.title = title,
                                                         .price = package->price,
                                                         .starAverage = package->starAvg,
                                                         .commentCount = package->commentsCount,
                                                         .testCount = package->quizCount,
                                                         .purchased = package->isPurchased(),
                                                         .onTap = [this, package] { openDetails(package); },
                                                         .arrow = true}));
    }
}

void DashboardPage::onSubscriptionsState(const HomeState& state)
{
    // An empty answer or a failure leaves the strip as its loading state left it: hidden.
    if (state.is<home_state::loading>()) {
        subscriptions_->hide();
        return;
    }
    // The answer can be missing at several levels, so they are tested from the outside in. The
    // last test keeps an empty list from showing the strip's title without rows.
    const BaseResponse<MySubscriptionsListEntity>* answer = subscriptionsOf(state);
    if (answer && answer->data && answer->data->data && !answer->data->data->empty())
        showSubscriptions(*answer->data->data);
}

void DashboardPage::showSubscriptions(const std::vector<MySubscriptionsListDataEntity>& subscriptions)
{
    clearLayout(*subscriptionRows_);
    // Five subscriptions give three rows, two give two, so the loop doesn't run past a short list.
    const std::size_t shown = std::min<std::size_t>(subscriptions.size(), kStripRows);
    for (std::size_t i = 0; i < shown; ++i) {
        const MySubscriptionsListDataEntity& subscription = subscriptions[i];
        // The detail page takes the pack name as a text: a missing one opens it with "".
        const QString packName = subscription.subscribePack.value_or(QString());
        // Copied, because the row's callback runs long after this reference into the state's list
        // may have become invalid.
        const std::vector<MySubscriptionLessonEntity> lessons =
            subscription.lessons.value_or(std::vector<MySubscriptionLessonEntity>());
        subscriptionRows_->addWidget(new MySubscriptionItem(
            packName, subscription.subscribePlan, subscription.endTime, [this, packName, lessons] {
                // std::any keeps the exact type, so the receiving page has to read these three
                // arguments in this order and with these types. The last one is an empty
                // std::optional<qint64>, not an empty std::any.
                if (AppNavigator* navigator = AppNavigator::of(this))
                    navigator->pushNamed(routes::mySubscriptionDetail,
                                         RouteArgumentList{std::any(packName),
                                                           std::any(MySubscriptionDetailRows::ofLessons(lessons)),
                                                           std::any(std::optional<qint64>())});
            }));
    }
    // Shown only after the rows are in place; the loading state had hidden it.
    subscriptions_->show();
}

// Both actions of the sheet come back to the page with the dialog itself, from which buy and
// toggleCart go on. The sheet runs as a detached task, so the tap returns without waiting for it.
void DashboardPage::openDetails(const question_bank::PackagePtr& package)
{
    startDetached(showPackageDetailsSheet({.context = this,
                                           .package = package,
                                           .onBuy = [this](PackageDetailsDialog& dialog) { buy(dialog); },
                                           .onCart = [this](PackageDetailsDialog& dialog) { toggleCart(dialog); },
                                           .locator = &locator_}));
}

void DashboardPage::buy(PackageDetailsDialog& dialog)
{
    // The payment may end after the page has gone. The callback therefore captures neither the
    // page nor a share of the controller; if the controller no longer exists, the refresh is
    // skipped.
    const std::weak_ptr<HomeController> holder = controller_;
    const auto refreshSuggestions = [holder] {
        if (const auto controller = holder.lock())
            controller->add(home_event::getSuggestedPackages{false});
    };
    showPackagePaymentSheet(dialog, {.context = this,
                                     .onWalletPaid = refreshSuggestions,
                                     .bottomGap = true,
                                     .locator = &locator_,
                                     .clock = &clock_});
}

void DashboardPage::toggleCart(PackageDetailsDialog& dialog)
{
    // Taken before the dialog closes, since the dialog may not be usable afterwards.
    const question_bank::PackagePtr package = dialog.package();
    dialog.close();
    startDetached(changeCart(package));
}

// Adds the package to the cart or removes it, depending on its state when the task starts. The
// parameter is taken by value because the coroutine needs its own hold on the package after the
// caller has returned.
GuardedTask<> DashboardPage::changeCart(question_bank::PackagePtr package)
{
    // The page can be destroyed during either wait, so it is reached only through this pointer
    // once the cart call has been awaited.
    const QPointer<DashboardPage> self(this);
    // Both services are fetched before the first wait and kept in locals, so the code after it
    // doesn't need locator_, a member of a page that may be gone.
    const auto cart = locator_.get<CartService>();
    const auto appUtil = locator_.get<AppUtil>();
    try {
        if (!package->isInCart()) {
            // A package without an id can't be named to the cart, so the task ends quietly, with
            // no request and no reload.
            if (!package->id)
                co_return;
            auto add = cart->addToCart(BuyItemType::quizPackage, *package->id, package->categoryId());
            co_await std::move(add);
        } else {
            // Removal goes by the id of the cart entry, not by the package's own id; without one
            // there is nothing to ask for.
            if (!package->itemCartId)
                co_return;
            auto remove = cart->removeFromCart(*package->itemCartId);
            co_await std::move(remove);
        }
    } catch (...) {
        // Has to be called inside the handler, where the current exception still exists; it turns
        // whatever was thrown into a DataFailed.
        const DataFailed failure = DataFailed::fromCurrentException();
        qCWarning(lcHome) << "a cart change from the dashboard failed:" << failure.what();
        // The log entry above is written in any case, while the message needs a page to appear on.
        if (self)
            appUtil->showFailureMessage(self, failure.error());
        // A failed change ends here, so the suggestions aren't asked for again.
        co_return;
    }
    // This method doesn't alter the package it holds; the list is requested anew, so that the rows
    // can be rebuilt from the next answer.
    if (self)
        self->controller_->add(home_event::getSuggestedPackages{false});
}

} // namespace zendor::home

#include "moc_dashboard_page.cpp"
