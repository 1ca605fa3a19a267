/*
 * Builds the category, special category and course pages from one shared widget, CategoryListPage,
 * set up by an options record. The options say how to load the list, how to title a row and what a
 * tap opens. User actions go to the controller, and its states come back through onState, which
 * shows the search field, the total or an error. Tapping a field opens its courses, and tapping a
 * course opens its packages.
 */
#include "features/catalogue/presentation/category_pages.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/widget/app_util.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/icon_button.h"
#include "core/widget/package_list_item.h"
#include "core/widget/paged_list/paged_list_page.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/screen_size.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/catalogue/api/routes.h"
#include "features/catalogue/catalogue_log.h"
#include "features/catalogue/presentation/category_texts.h"
#include "features/catalogue/presentation/load_failure_message.h"

#include <QHBoxLayout>
#include <QPainter>

namespace zendor::catalogue {
namespace {

// Also subtracted from the course page's search field width, so changing it resizes both.
constexpr int kSearchButtonSize = 40;

// Placeholder row in the same PackageListItem form as the real ones, with sample text and an
// arrow.
QWidget* categorySkeletonRow()
{
    PackageListItemOptions options;
    options.title = category_texts::skeletonTitle;
    options.arrow = true;
    return new PackageListItem(std::move(options));
}

// Opens a route through the navigator found from the page; if there is none, the tap is logged and
// has no other effect.
void pushOver(QWidget* page, const QString& route, std::any arguments)
{
    AppNavigator* navigator = AppNavigator::of(page);
    if (!navigator) {
        qCWarning(lcCatalogue) << "No navigator to open" << route;
        return;
    }
    navigator->pushNamed(route, std::move(arguments));
}

void openCourses(QWidget* page, const CategoryListDataEntity& category)
{
    // The course list request needs an id, so a row without one is logged and stays closed.
    if (!category.id) {
        qCWarning(lcCatalogue) << "A field without an id has no courses to open";
        return;
    }
    // The id is unwrapped, so the first argument holds a plain qint64 and the second a QString. A
    // std::any must be read back with exactly the stored type.
    pushOver(page, routes::course, RouteArgumentList{std::any(*category.id), std::any(categoryRowTitle(category))});
}

void openPackages(QWidget* page, const CategoryListDataEntity& course)
{
    // Here the optionals themselves are stored, unlike in openCourses: the route receives a
    // std::optional<qint64> and a std::optional<QString>, and either may be empty.
    pushOver(page, routes::packagesList, RouteArgumentList{std::any(course.id), std::any(course.title)});
}

// Common setup of the two field pages, which differ only in object name and load call. Rows show
// the parent with the title, and the total is displayed.
CategoryListPageOptions fieldPageOptions(QString objectName,
                                         std::function<void(CategoryController&, CategoryLoadOptions)> load)
{
    return {.objectName = std::move(objectName),
            .title = category_texts::categoriesTitle,
            .icon = QStringLiteral("assets/images/ic_category.svg"),
            .showsCount = true,
            .load = std::move(load),
            .rowTitle = &categoryRowTitle,
            .open = &openCourses};
}

} // namespace

// The app bar's search area: a line in the theme colour under it while the field shows.
class CategorySearchArea : public QWidget {
public:
    using QWidget::QWidget;

    void setUnderlined(bool underlined)
    {
        underlined_ = underlined;
        // Schedules a repaint; without it the line would appear or vanish only at the next
        // unrelated one.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!underlined_)
            return;
        QPainter painter(this);
        // Fills the bottom pixel row across the full width: at height 40 that is y = 39.
        painter.fillRect(QRect(0, height() - 1, width(), 1), appThemeOf(this).colors().primary);
    }

private:
    bool underlined_ = false;
};

// Sets up in a fixed order: widgets, then the listener, then the first load. The options are moved
// into the member first, because buildActions reads them.
CategoryListPage::CategoryListPage(std::shared_ptr<CategoryController> controller, CategoryListPageOptions options,
                                   WidgetClock& clock, ServiceLocator& locator, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      options_(std::move(options)),
      clock_(clock),
      locator_(locator)
{
    setObjectName(options_.objectName);
    // buildActions runs while these arguments are put together, so the search field and count
    // label exist before any state can reach onState.
    list_ = buildPagedListPage(*this, controller_->pagingController(),
                               [this](qsizetype index, QWidget* rowParent) { return buildRow(index, rowParent); },
                               {.appBar = {.leadingIcon = options_.icon, .action = buildActions()},
                                .title = options_.title,
                                .listName = QStringLiteral("categoryList"),
                                .placeholders = PagedListPlaceholders::withSkeleton(&categorySkeletonRow),
                                .keyboardClock = &clock_})
                .list;

    // Registered before the load below, so that the states of the first page are not missed.
    controller_->listen(this, [this](const CategoryState& state) { onState(state); });
    // Default options: page 1, no query and no refresh.
    options_.load(*controller_, {});
}

// Builds the search area with the field, the optional count label and the button in one row. The
// field starts hidden and is shown only by a state from the controller.
QWidget* CategoryListPage::buildActions()
{
    auto* area = new CategorySearchArea(this);
    searchArea_ = area;
    // On a screen 400 wide this is 200, so the course page's search field gets 200 - 40 = 160.
    const int half = qRound(ScreenSize::width() / 2);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(Spacing::noMargins);
    row->setSpacing(Spacing::px4);
    // Takes the spare room while the field is hidden, which pushes the count and the button to the
    // end.
    row->addStretch(1);
    searchField_ = new PagedListSearchField(area, clock_);
    searchField_->setObjectName(QStringLiteral("categorySearch"));
    searchField_->setPlaceholderText(category_texts::search);
    searchField_->setAccessibleName(category_texts::search);
    // The field draws no border of its own, since the search area paints the line below it.
    searchField_->setFrame(false);
    searchField_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; }"));
    searchField_->hide();
    // With a factor of 100 against the stretch's 1, a visible field without a fixed width takes
    // nearly all the spare room.
    row->addWidget(searchField_, 100);
    // The field pages: half the screen, content at its end. The course page: the field alone
    // is half the screen, so a long title keeps its room while it is hidden.
    if (options_.showsCount)
        area->setFixedWidth(half);
    else
        searchField_->setFixedWidth(half - kSearchButtonSize);
    if (options_.showsCount) {
        // Starts empty and gets its text when an answer arrives.
        count_ = new TextLabel(
            QString(), [](const AppTextStyles& s) { return s.px12; }, area);
        count_->setObjectName(QStringLiteral("categoryCount"));
        row->addWidget(count_);
    }
    searchButton_ = new IconButton(
        QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.primary; }, QSize(18, 18),
        area);
    searchButton_->setObjectName(QStringLiteral("categorySearchButton"));
    searchButton_->setAccessibleName(category_texts::search);
    searchButton_->setFixedSize(kSearchButtonSize, kSearchButtonSize);
    row->addWidget(searchButton_);
    // Only asks the controller to toggle; the visibility itself changes in onState, which keeps
    // field, underline and focus in step.
    connect(searchButton_, &QAbstractButton::clicked, this,
            [this] { controller_->toggleSearchBar(!searchField_->isVisible()); });
    // Each new query reloads through the same load function as the first page, with refresh set so
    // that the list starts over at page 1.
    connect(searchField_, &PagedListSearchField::queryChanged, this, [this](const std::optional<QString>& query) {
        options_.load(*controller_, {.refresh = true, .query = query});
    });
    return area;
}

QWidget* CategoryListPage::buildRow(qsizetype index, QWidget* parent)
{
    // A copy of the row, kept by the click handler, so a tap opens what was shown even if the list
    // has changed since.
    const CategoryListDataEntity row = controller_->pagingController().itemAt(index);
    return PackageListItem::titleOnly(
        options_.rowTitle(row), [this, row] { openRow(row); }, parent);
}

void CategoryListPage::openRow(const CategoryListDataEntity& row)
{
    // The on-screen keyboard of the search goes; the focus stays on the row, to come back to it.
    KeyboardPort::system().hide();
    options_.open(this, row);
}

// Applies the three states that change something outside the list: search visibility, a loaded
// answer and a failure.
void CategoryListPage::onState(const CategoryState& state)
{
    state.matchOrEmpty(model::on<category_state::toggleSearchBar>([this](bool show) {
                           searchField_->setVisible(show);
                           searchArea_->setUnderlined(show);
                           if (show)
                               searchField_->setFocus();
                       }),
                       model::on<category_state::onResponse>([this](const CategoryAnswer& response) {
                           // The course page creates no count label, so there is nothing to
                           // update.
                           if (!count_)
                               return;
                           // Both the pagination and its total may be absent, in which case the
                           // label is cleared rather than left with an old number. A total of 12
                           // gives "12" followed by the suffix.
                           const std::optional<Pagination> pagination = response.data().pagination();
                           count_->setText(pagination && pagination->total
                                               ? QString::number(*pagination->total) + category_texts::fieldsSuffix
                                               : QString());
                       }),
                       model::on<category_state::onError>([this](const DataFailed& failure) {
                           // Looks up AppUtil only when a failure has to be shown.
                           showLoadFailure(this, *locator_.get<AppUtil>(), failure.error());
                       }));
}

// Lists all fields of study: the shared field setup with getCategories as its load call.
CategoryPage::CategoryPage(std::shared_ptr<CategoryController> controller, ServiceLocator& locator, WidgetClock& clock,
                           QWidget* parent)
    : CategoryListPage(std::move(controller),
                       fieldPageOptions(QStringLiteral("categoryPage"),
                                        [](CategoryController& holder, CategoryLoadOptions options) {
                                            holder.getCategories(std::move(options));
                                        }),
                       clock, locator, parent)
{
}

// Same rows, count and tap action as CategoryPage, but loaded through getSpecialCategories and
// named differently.
SpecialCategoryPage::SpecialCategoryPage(std::shared_ptr<CategoryController> controller, ServiceLocator& locator,
                                         WidgetClock& clock, QWidget* parent)
    : CategoryListPage(std::move(controller),
                       fieldPageOptions(QStringLiteral("specialCategoryPage"),
                                        [](CategoryController& holder, CategoryLoadOptions options) {
                                            holder.getSpecialCategories(std::move(options));
                                        }),
                       clock, locator, parent)
{
}

// Lists the courses of one category. The id is captured by value in the load function, so searches
// and refreshes stay within that category. Rows show only the course's own title, without the
// parent, no total is displayed, and a tap opens the packages.
CoursePage::CoursePage(std::shared_ptr<CategoryController> controller, qint64 categoryId, QString title,
                       ServiceLocator& locator, WidgetClock& clock, QWidget* parent)
    : CategoryListPage(
          std::move(controller),
          {.objectName = QStringLiteral("coursePage"),
           .title = std::move(title),
           .icon = QStringLiteral("assets/images/ic_sub_category.svg"),
           .showsCount = false,
           .load = [categoryId](CategoryController& holder,
                                CategoryLoadOptions options) { holder.getCourses(categoryId, std::move(options)); },
           .rowTitle = [](const CategoryListDataEntity& course) { return course.title.value_or(QString()); },
           .open = &openPackages},
          clock, locator, parent),
      categoryId_(categoryId)
{
}

} // namespace zendor::catalogue

#include "moc_category_pages.cpp"
