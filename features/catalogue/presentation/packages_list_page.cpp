/*
 * Shows the packages as a paged list with a basket button, for one course or, without a course,
 * for all with a search bar. User actions go to the controller, and its states come back through
 * onState, which updates total, badge and messages; rows listen for themselves to repaint their
 * purchase mark. A tapped row opens the details sheet, whose buttons lead to buy and toggleCart.
 * Payment and the cart page finish later, so their callbacks hold the page through a QPointer and
 * do nothing once it is gone.
 */
#include "features/catalogue/presentation/packages_list_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/icon_button.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/catalogue/api/presentation/package_details_sheet.h"
#include "features/catalogue/api/presentation/package_payment.h"
#include "features/catalogue/catalogue_log.h"
#include "features/catalogue/presentation/catalogue_texts.h"
#include "features/question_bank/api/domain/package_category_path.h"
#include "features/question_bank/api/presentation/package_download_flow.h"
#include "features/store/api/cart_routes.h"
#include "features/store/api/presentation/cart_page_result.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zendor::catalogue {

using store::BasketButton;
using store::CartPageResult;

namespace {

constexpr int kSearchBarGap = 3;

QWidget* packageSkeletonRow()
{
    // The numbers are only filler that gives the loading row the width of real content.
    return new PackageListItem({.title = catalogue_texts::skeletonTitle,
                                .price = 1000,
                                .starAverage = 1000,
                                .commentCount = 1000,
                                .testCount = 1000,
                                .arrow = true,
                                .placeholder = true});
}

} // namespace

// The clock and the locator are kept by reference and must outlive the page.
PackagesListPage::PackagesListPage(std::shared_ptr<PackagesListController> controller, std::optional<qint64> courseId,
                                   std::optional<QString> title, ServiceLocator& locator, WidgetClock& clock,
                                   QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), courseId_(courseId), clock_(clock), locator_(locator)
{
    setObjectName(QStringLiteral("packagesListPage"));
    PagedListPageOptions frame{.listName = QStringLiteral("packagesList"),
                               .placeholders = PagedListPlaceholders::withSkeleton(&packageSkeletonRow),
                               .keyboardClock = &clock_};
    // The search bar exists only without a course. On a course page searchField_ and total_ are
    // therefore never built, and code that uses them has to check.
    if (!courseId_)
        frame.appBar.title = buildSearchBar();
    else if (title)
        frame.title = *title;
    // Built on both kinds of page and before the listener below, because showBadge uses basket_
    // without a check.
    frame.appBar.action = buildBasket();
    list_ = buildPagedListPage(
                *this, controller_->pagingController(),
                [this](qsizetype index, QWidget* rowParent) { return buildRow(index, rowParent); }, std::move(frame))
                .list;

    // Listening starts before the two requests, so that their first states are not missed.
    controller_->listen(this, [this](const PackagesListState& state) { onState(state); });
    startDetached(controller_->getCartCount());
    controller_->getPackages(courseId_);
}

QWidget* PackagesListPage::buildSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(kSearchBarGap);
    searchField_ = new PagedListSearchField(bar, clock_);
    searchField_->setObjectName(QStringLiteral("packagesSearch"));
    searchField_->setPlaceholderText(catalogue_texts::searchHint);
    searchField_->setAccessibleName(catalogue_texts::searchHint);
    // The stretch of 1 gives the field all the width that the total and the icon leave.
    row->addWidget(searchField_, 1);
    // A dash stands for an unknown total until the first page has loaded.
    total_ = new TextLabel(
        QStringLiteral("-") + catalogue_texts::packagesSuffix, [](const AppTextStyles& s) { return s.px12; }, bar);
    total_->setObjectName(QStringLiteral("packagesTotal"));
    row->addWidget(total_);
    row->addWidget(new SvgIcon(
        QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.primary; }, QSize(18, 18),
        bar));
    // Sets refresh so that the rows are dropped and page 1 is loaded for each query reported.
    connect(searchField_, &PagedListSearchField::queryChanged, this, [this](const std::optional<QString>& query) {
        controller_->getPackages(courseId_, {.refresh = true, .query = query});
    });
    return bar;
}

QWidget* PackagesListPage::buildBasket()
{
    basket_ = new BasketButton([this] { openCart(); }, this);
    return basket_;
}

QWidget* PackagesListPage::buildRow(qsizetype index, QWidget* parent)
{
    // The same object the controller changes, not a copy; the listener below reads the new mark
    // from it.
    const question_bank::PackagePtr package = controller_->pagingController().itemAt(index);
    // Inside a course the title is enough. In the list of all packages the category path goes in
    // front, joined with ">", to tell apart equal titles from different categories.
    const QString title = courseId_
                              ? package->title.value_or(QString())
                              : buildPackageCategoryPath(*package, package->category.get(),
                                                         {.separator = QStringLiteral(">"), .includeTitle = true});
    auto* row = new PackageListItem({.title = title,
                                     .price = package->price,
                                     .starAverage = package->starAvg,
                                     .commentCount = package->commentsCount,
                                     .testCount = package->quizCount,
                                     .purchased = package->isPurchased(),
                                     .onTap = [this, package] { openDetails(package); },
                                     .arrow = true},
                                    parent);
    // Marks change in place: a rebuilt status shows them on the rows already built.
    controller_->listenWhen(row, whenStatus(PackagesListStateStatus::getPackagesLoaded),
                            [row, package](const PackagesListState&) { row->setPurchased(package->isPurchased()); });
    return row;
}

// One status is handled per state. Loading and initial fall to the default, so the initial state
// the controller sends between two statuses changes nothing on screen.
void PackagesListPage::onState(const PackagesListState& state)
{
    switch (state.status) {
    case PackagesListStateStatus::getPackagesLoaded:
        // Also runs when only marks have changed; the state still carries the last total, so the
        // text stays the same. An answer without a total brings the dash back.
        if (total_)
            total_->setText(
                (state.totalTestPackages ? QString::number(*state.totalTestPackages) : QStringLiteral("-")) +
                catalogue_texts::packagesSuffix);
        break;
    case PackagesListStateStatus::getPackagesFailed:
        // The controller stores the failure before it emits this status.
        if (controller_->lastFailure())
            locator_.get<AppUtil>()->showFailureMessage(this, controller_->lastFailure()->error());
        break;
    case PackagesListStateStatus::addToCartLoaded:
        showMessage(catalogue_texts::addedToCart);
        showBadge();
        break;
    case PackagesListStateStatus::addToCartFailed:
        showMessage(catalogue_texts::addToCartFailed);
        break;
    case PackagesListStateStatus::deleteFromCartLoaded:
        showMessage(catalogue_texts::removedFromCart);
        showBadge();
        break;
    case PackagesListStateStatus::deleteFromCartFailed:
        showMessage(catalogue_texts::removeFromCartFailed);
        break;
    case PackagesListStateStatus::getCartCountLoaded:
        showBadge();
        break;
    // A failed cart count ends here as well: no message is shown and the badge keeps its last
    // number.
    default:
        break;
    }
}

void PackagesListPage::showMessage(const QString& message)
{
    locator_.get<AppUtil>()->showSnackBar(this, message);
}

void PackagesListPage::showBadge()
{
    // Reads the count from the controller's current state, so the state must have been emitted
    // before this is called.
    basket_->showCount(controller_->cartCount());
}

void PackagesListPage::openDetails(const question_bank::PackagePtr& package)
{
    // The on-screen keyboard of the search goes; the focus stays on the row, to come back to it.
    KeyboardPort::system().hide();
    // Both buttons pass the dialog on: buy leaves it open beneath the payment sheet, toggleCart
    // closes it.
    startDetached(showPackageDetailsSheet({.context = this,
                                           .package = package,
                                           .onBuy = [this](PackageDetailsDialog& dialog) { buy(dialog); },
                                           .onCart = [this](PackageDetailsDialog& dialog) { toggleCart(dialog); },
                                           .locator = &locator_}));
}

void PackagesListPage::buy(PackageDetailsDialog& dialog)
{
    const question_bank::PackagePtr package = dialog.package();
    const QPointer<PackagesListPage> self(this);
    // Runs once the wallet has paid, possibly after the page has closed. It keeps its own pointer
    // to the package, so it does not need the dialog.
    const auto markBought = [self, package] {
        if (!self)
            return;
        // Must come before the purchase mark: it takes the package's single row off the badge at
        // once, and markPackagePurchased then asks the server for the real count. A package
        // outside the cart skips this step, so the number is not lowered for a row that never
        // existed.
        if (package->isInCart() && package->id)
            self->controller_->clearCartMarks({*package->id}, 1);
        self->controller_->markPackagePurchased(package->id);
    };
    showPackagePaymentSheet(dialog,
                            {.context = this, .onWalletPaid = markBought, .locator = &locator_, .clock = &clock_});
}

void PackagesListPage::toggleCart(PackageDetailsDialog& dialog)
{
    // Taken before the dialog closes; nothing below touches the dialog again.
    const question_bank::PackagePtr package = dialog.package();
    dialog.close();
    if (package->isInCart()) {
        // Removal goes by cart row, not by package id. A package marked as in the cart but without
        // a row id is only logged, and its mark stays.
        if (package->itemCartId)
            startDetached(controller_->removePackageFromCart(*package->itemCartId));
        else
            qCWarning(lcCatalogue) << "A package in the cart without its cart row cannot be removed";
        return;
    }
    // The category may be missing and is passed on as it is; the package id is required.
    if (package->id)
        startDetached(controller_->addPackageToCart(package->categoryId(), *package->id));
    else
        qCWarning(lcCatalogue) << "A package without an id cannot go into the cart";
}

void PackagesListPage::openCart()
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator)
        return;
    const QPointer<PackagesListPage> self(this);
    auto opened = navigator->pushNamedForResult(routes::cartPage);
    // The lambda captures nothing and takes page and task as parameters. Parameters are moved into
    // the coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement, before the cart page returns.
    startDetached([](QPointer<PackagesListPage> page, QCoro::Task<QVariant> task) -> QCoro::Task<> {
        const QVariant result = co_await std::move(task);
        // A cart page closed without a result yields a value that does not convert, and marks and
        // count stay as they are.
        if (page && result.canConvert<CartPageResult>())
            page->controller_->applyCartResult(result.value<CartPageResult>());
    }(self, std::move(opened)));
}

} // namespace zendor::catalogue

#include "moc_packages_list_page.cpp"
