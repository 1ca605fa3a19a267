/*
 * Shows the lessons of a subscription, or the packages of a lesson, from rows handed over at
 * construction. Typing sends the full row set and the text to the controller, and the filtered
 * rows come back as a `searchItems` state that showRows draws. A tap on a lesson pushes the detail
 * route again with that lesson's packages and id. A tap on a package opens its review, which needs
 * that id as well.
 */
#include "features/store/subscriptions/presentation/my_subscription_detail_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/hide_keyboard_on_scroll.h"
#include "core/widget/logo_background.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/api/routes.h"
#include "features/store/api/subscriptions_routes.h"
#include "features/store/subscriptions/presentation/my_subscription_lesson_item.h"
#include "features/store/subscriptions/presentation/search_toggle.h"
#include "features/store/subscriptions/presentation/subscription_texts.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::store {
namespace {

// A missing count gives an empty text instead of 0, which would claim that there are no tests.
QString countText(const std::optional<qint64>& count)
{
    return count ? QString::number(*count) : QString();
}

} // namespace

MySubscriptionDetailPage::MySubscriptionDetailPage(std::shared_ptr<SubscriptionController> controller,
                                                   const QString& title, const MySubscriptionDetailRows& rows,
                                                   std::optional<qint64> id, ServiceLocator& locator, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      rows_(rows),
      id_(id),
      locator_(locator),
      searchField_(new QLineEdit)
{
    setObjectName(QStringLiteral("mySubscriptionDetailPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    searchField_->setObjectName(QStringLiteral("detailSearch"));
    // The search runs over rows_, the full set, and not over the rows on screen, so deleting a
    // letter can bring back rows that an earlier text had filtered out.
    connect(searchField_, &QLineEdit::textChanged, this,
            [this](const QString& text) { controller_->searchItems(rows_, text); });
    column->addWidget(new CustomAppBar({.title = new TextLabel(
                                            title, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, this),
                                        .action = new SearchToggle(controller_, searchField_, this)},
                                       this));

    auto* background = new LogoBackground(this);
    auto* inside = new QVBoxLayout(background);
    inside->setContentsMargins(Spacing::noMargins);
    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded, .seeThrough = true}, background);
    // Created without a parent, as the scroll area takes ownership in setWidget.
    rowsHolder_ = new QWidget;
    rowsHolder_->setAutoFillBackground(false);
    rowsLayout_ = new QVBoxLayout(rowsHolder_);
    rowsLayout_->setContentsMargins(Spacing::all(Spacing::px10));
    rowsLayout_->setSpacing(Spacing::px4);
    scroll->setWidget(rowsHolder_);
    inside->addWidget(scroll);
    column->addWidget(background, 1);
    hideKeyboardOnScroll(scroll);

    // The first rows are drawn directly, since no search state exists to bring them until the user
    // types.
    showRows(rows_);
    // A search state without items falls back to the full set.
    controller_->listenWhen(this, whenStatus(SubscriptionStateStatus::searchItems),
                            [this](const SubscriptionState& s) { showRows(s.searchResponseItems.value_or(rows_)); });
}

// Replaces all rows, lessons before packages. rows_ itself is not changed, so it remains the base
// for the next search.
void MySubscriptionDetailPage::showRows(const MySubscriptionDetailRows& rows)
{
    // The list also ends with a stretch, which has no widget: its item is deleted like the others,
    // but there is no row to release.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* row = item->widget())
            row->deleteLater();
        delete item;
    }
    if (rows.lessons)
        for (const MySubscriptionLessonEntity& lesson : *rows.lessons)
            rowsLayout_->addWidget(lessonRow(lesson));
    if (rows.packages)
        for (const MySubscriptionPackageEntity& package : *rows.packages)
            rowsLayout_->addWidget(packageRow(package));
    rowsLayout_->addStretch(1);
}

// Skips the trailing stretch by testing for a widget: two lessons and one package make four layout
// items but three rows.
QList<QWidget*> MySubscriptionDetailPage::shownRows() const
{
    QList<QWidget*> shown;
    for (int i = 0; i < rowsLayout_->count(); ++i)
        if (QWidget* row = rowsLayout_->itemAt(i)->widget())
            shown << row;
    return shown;
}

// The tap handler copies the lesson, because the reference may point into search results that are
// replaced by the next keystroke.
QWidget* MySubscriptionDetailPage::lessonRow(const MySubscriptionLessonEntity& lesson)
{
    return new MySubscriptionLessonItem(
        lesson.title.value_or(QString()), countText(lesson.testCount), [this, lesson] { openLesson(lesson); }, true,
        rowsHolder_);
}

// Draws the arrow only when a tap will lead somewhere; openPackage tests the same two ids again,
// since it is public and the handler is set in either case.
QWidget* MySubscriptionDetailPage::packageRow(const MySubscriptionPackageEntity& package)
{
    // The viewer needs both the package and its lesson.
    const bool opens = package.id && id_;
    return new MySubscriptionLessonItem(
        package.title.value_or(QString()), countText(package.testCount), [this, package] { openPackage(package); },
        opens, rowsHolder_);
}

void MySubscriptionDetailPage::openLesson(const MySubscriptionLessonEntity& lesson)
{
    // Missing and empty package lists are treated alike: the user gets a message instead of an
    // empty page.
    if (!lesson.packages || lesson.packages->empty()) {
        locator_.get<AppUtil>()->showSnackBar(this, subscription_texts::noPackages);
        return;
    }
    // The arguments are positional and wrapped in std::any, which gives a value back only as the
    // exact type put in. Changing the order or a type here means changing the route's reader too.
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->pushNamed(routes::mySubscriptionDetail,
                             RouteArgumentList{std::any(lesson.title.value_or(QString())),
                                               std::any(MySubscriptionDetailRows::ofPackages(*lesson.packages)),
                                               std::any(lesson.id)});
}

void MySubscriptionDetailPage::openPackage(const MySubscriptionPackageEntity& package)
{
    // Both ids are dereferenced below, so this test must stay ahead of the push.
    if (!package.id || !id_)
        return;
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->pushNamed(routes::subscriptionReviewTestPackage,
                             RouteArgumentList{std::any(std::optional<QString>(package.title.value_or(QString()))),
                                               std::any(*package.id), std::any(*id_)});
}

} // namespace zendor::store

#include "moc_my_subscription_detail_page.cpp"
