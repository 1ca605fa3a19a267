/*
 * Builds the course list and its search area, and connects both to the controller. User actions go
 * out as events, and what the page shows changes when the matching state comes back, so the
 * widgets do not update themselves on a click. The paging controller supplies the courses, from
 * which rows are built by index.
 */
#include "features/question_bank/purchased_packages/presentation/purchased_packages_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/utils/category_path.h"
#include "core/widget/app_util.h"
#include "core/widget/icon_button.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/screen_size.h"
#include "core/widget/theme/app_spacing.h"

#include "core/app/navigation/core_routes.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_texts.h"

#include <QHBoxLayout>

namespace zendor::question_bank {
using namespace purchased_packages_event;
using namespace purchased_packages_state;

namespace {

// The row is given no parent here, so the caller has to take it over.
QWidget* skeletonRow()
{
    return new PackageListItem({.title = purchased_packages_texts::skeletonTitle, .arrow = true, .placeholder = true});
}

} // namespace

PurchasedPackagesPage::PurchasedPackagesPage(std::shared_ptr<PurchasedPackagesController> controller,
                                             ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), clock_(clock), locator_(locator)
{
    setObjectName(QStringLiteral("purchasedPackagesPage"));
    // buildSearchArea runs while these arguments are evaluated, so it can use controller_ and
    // clock_, which the initialiser list has set, but not list_, which is still null.
    list_ = buildPagedListPage(*this, controller_->pagingController(),
                               [this](qsizetype index, QWidget* rowParent) { return buildRow(index, rowParent); },
                               {.appBar = {.leadingIcon = QStringLiteral("assets/images/ic_category.svg"),
                                           .action = buildSearchArea()},
                                .title = purchased_packages_texts::pageTitle,
                                .leaveTo = routes::home,
                                .listName = QStringLiteral("purchasedPackagesList"),
                                .placeholders = PagedListPlaceholders::withSkeleton(&skeletonRow),
                                .keyboardClock = &clock_})
                .list;

    controller_->listen(this, [this](const PurchasedPackagesState& state) {
        if (const auto* failed = state.as<onError>())
            locator_.get<AppUtil>()->showFailureMessage(this, failed->error.error());
    });
    // Sent after both listeners are in place, so the states of the first load reach them.
    controller_->add(getPackages{1, std::nullopt, false});
}

QWidget* PurchasedPackagesPage::buildSearchArea()
{
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px4);
    searchField_ = new PagedListSearchField(area, clock_);
    searchField_->setObjectName(QStringLiteral("purchasedPackagesSearch"));
    searchField_->setPlaceholderText(purchased_packages_texts::searchHint);
    searchField_->setAccessibleName(purchased_packages_texts::searchHint);
    // Fixed when the page is built, and cut to whole pixels: a width of 375 gives 187.
    searchField_->setFixedWidth(static_cast<int>(ScreenSize::width() / 2));
    // Hidden to match searchShown_, which starts as false.
    searchField_->hide();
    row->addWidget(searchField_);
    searchButton_ = new IconButton(
        QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.text; }, QSize(20, 20), area);
    searchButton_->setObjectName(QStringLiteral("purchasedPackagesSearchButton"));
    searchButton_->setAccessibleName(purchased_packages_texts::search);
    row->addWidget(searchButton_);
    // Asks for the opposite of what is shown now. searchShown_ itself changes only in the state
    // listener below, so the flag and the field's visibility move together.
    connect(searchButton_, &QAbstractButton::clicked, this,
            [this] { controller_->add(toggleSearchBar{!searchShown_}); });
    // The true forces a fresh search from page 1, even when the query equals the one already
    // loaded.
    connect(searchField_, &PagedListSearchField::queryChanged, this, [this](const std::optional<QString>& query) {
        controller_->add(getPackages{1, query, true});
    });
    controller_->listen(this, [this](const PurchasedPackagesState& state) {
        if (const auto* toggled = state.as<toggleSearchBarState>()) {
            searchShown_ = toggled->show;
            searchField_->setVisible(searchShown_);
            if (searchShown_)
                searchField_->setFocus();
        }
    });
    return area;
}

QWidget* PurchasedPackagesPage::buildRow(qsizetype index, QWidget* parent)
{
    const PurchasedCoursePtr course = controller_->pagingController().itemAt(index);
    // The tap handler holds the course pointer and not the index, so it opens the course this row
    // was built for even if the list has changed since.
    return PackageListItem::titleOnly(
        joinCategoryPath(course->category.get(), false), [this, course] { openCourse(course); }, parent);
}

void PurchasedPackagesPage::openCourse(const PurchasedCoursePtr& course)
{
    // Without a navigator above the page a tap does nothing. The std::any holds exactly a
    // PurchasedCoursePtr, and the receiver must cast to that same type, or the cast fails.
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->pushNamed(routes::downloadPackages, std::any(course));
}

} // namespace zendor::question_bank

#include "moc_purchased_packages_page.cpp"
