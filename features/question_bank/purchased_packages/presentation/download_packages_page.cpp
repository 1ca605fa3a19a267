/*
 * Shows the packages of one course as rows that can be opened singly or ticked and downloaded
 * together. Presses become events on controller_; the states it reports lead to rebuild(), which
 * makes the rows anew, plain or with ticks. A single download goes from the row's dialog to
 * downloadOne(), a selection goes through runSelection(), which takes its packages one after
 * another while downloadingSelection_ holds back a second run. The package objects are shared with
 * the course, so a downloaded flag set here shows wherever else they are held. Downloads can
 * outlast the page, so their callbacks hold a QPointer and check it before touching the page.
 */
#include "features/question_bank/purchased_packages/presentation/download_packages_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/detached_task.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/logo_background.h"
#include "core/widget/package_list_item.h"
#include "core/widget/primary_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/route_scope.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/api/package_download_service.h"
#include "features/question_bank/api/presentation/package_download_flow.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/purchased_packages/presentation/long_press.h"
#include "features/question_bank/purchased_packages/presentation/purchased_packages_texts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zendor::question_bank {
using namespace purchased_packages_event;
using namespace purchased_packages_state;

namespace {

constexpr int kButtonSize = 56;
constexpr int kButtonMargin = 16;

bool contains(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The one warning before a downloaded package is downloaded again (its edits, added questions
// and favourites go), for a row and for a selection: "بروزرسانی بسته" runs onUpdate, the other
// button (otherLabel) onOther, each after closing it. Completes when it has closed.
QCoro::Task<> showUpdateWarning(QWidget* page, std::function<void()> onUpdate, const QString& otherLabel,
                                std::function<void()> onOther)
{
    QWidget* update = closingDialogAction(page, purchased_packages_texts::updateButton, std::move(onUpdate));
    update->setObjectName(QStringLiteral("packageDialogFirst"));
    QWidget* other = closingDialogAction(page, otherLabel, std::move(onOther));
    other->setObjectName(QStringLiteral("packageDialogSecond"));
    return DialogHelper(page).showAppDialog({update, other}, purchased_packages_texts::updateMessage,
                                            purchased_packages_texts::updateTitle);
}

} // namespace

// An absent course and a null one both end as a null course_, which gives an empty title and no
// rows. rebuild() uses rows_, selectAll_, badge_ and the download button, so these are built
// before the controller is listened to and before the first rebuild() at the end.
DownloadPackagesPage::DownloadPackagesPage(std::shared_ptr<PurchasedPackagesController> controller,
                                           std::optional<PurchasedCoursePtr> course, ServiceLocator& locator,
                                           WidgetClock& clock, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      course_(course.value_or(nullptr)),
      clock_(clock),
      locator_(locator)
{
    setObjectName(QStringLiteral("downloadPackagesPage"));
    // Copies the pointers, not the packages: a flag changed through packages_ changes the course's
    // own package.
    if (course_ && course_->quizPackages)
        packages_ = *course_->quizPackages;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    CustomAppBarOptions bar;
    const QString title = course_ && course_->category ? course_->category->title.value_or(QString()) : QString();
    bar.title = new TextLabel(
        title, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, this);
    bar.onBack = [this] { goBack(); };
    column->addWidget(new CustomAppBar(bar, this));

    auto* body = new LogoBackground(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(Spacing::all(Spacing::px10));
    bodyLayout->setSpacing(Spacing::px10);
    bodyLayout->addWidget(buildTopRow());
    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded,
                                    .seeThrough = true,
                                    .objectName = QStringLiteral("downloadPackagesList")},
                                   body);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    rows_ = new QVBoxLayout(content);
    // Leaves 56 + 16 = 72 free under the last row, so that it can be scrolled clear of the
    // download button floating over the lower corner.
    rows_->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, kButtonSize + kButtonMargin);
    rows_->setSpacing(Spacing::px4);
    scroll->setWidget(content);
    bodyLayout->addWidget(scroll, 1);
    column->addWidget(body, 1);
    buildDownloadButton();

    // Other states leave the rows as they are. The state passed in only decides whether to redraw;
    // rebuild() reads the current state and selection from the controller itself.
    controller_->listen(this, [this](const PurchasedPackagesState& state) {
        if (state.is<addOrRemoveItemState>() || state.is<clearSelectionState>() || state.is<initial>())
            rebuild();
    });
    rebuild();
}

QWidget* DownloadPackagesPage::buildTopRow()
{
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(Spacing::px4, Spacing::none, Spacing::px4, Spacing::none);
    row->setSpacing(Spacing::px6);
    auto* square = new RoundedPanel(PackageListItem::markedColour(), RoundedPanel::Corners::all(3), top);
    square->setObjectName(QStringLiteral("downloadedLegend"));
    square->setFixedSize(20, 20);
    row->addWidget(square);
    row->addWidget(new TextLabel(
        purchased_packages_texts::downloaded, [](const AppTextStyles& s) { return s.px14; }, top));
    row->addStretch(1);
    selectAll_ = new QCheckBox(purchased_packages_texts::selectAll, top);
    selectAll_->setObjectName(QStringLiteral("selectAll"));
    selectAll_->setAccessibleName(purchased_packages_texts::selectAll);
    selectAll_->hide();
    // Listens to clicked, not toggled: rebuild() calls setChecked on this box, which emits toggled
    // but not clicked, so a redraw sends no event back to the controller.
    connect(selectAll_, &QCheckBox::clicked, this, [this] { controller_->add(addOrRemoveAll{packageCount()}); });
    row->addWidget(selectAll_);
    return top;
}

void DownloadPackagesPage::buildDownloadButton()
{
    // The button and its badge are children of the page in no layout, so that they can float over
    // the list; placeDownloadButton() positions them.
    downloadButton_ = new PrimaryButton({.iconAsset = QStringLiteral("assets/images/ic_download.svg"),
                                         .onPressed = [this] { downloadSelection(); },
                                         .size = QSize(kButtonSize, kButtonSize),
                                         .elevation = 4,
                                         .radius = kButtonSize / 2.0},
                                        this);
    downloadButton_->setObjectName(QStringLiteral("downloadSelection"));
    downloadButton_->setAccessibleName(purchased_packages_texts::download);
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("downloadBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setMinimumSize(20, 20);
    badge_->setStyleSheet(QStringLiteral(
        "QLabel { background: #E53935; color: white; border-radius: 10px; font-size: 11px; padding: 0 4px; }"));
    badge_->hide();
}

// Puts the button in the lower trailing corner. On a left-to-right page of 400 by 700 it lands at
// x = 400 - 16 - 56 = 328 and y = 700 - 16 - 56 = 628; right-to-left, x is 16. Must run again
// whenever the page's size or the badge's text changes.
void DownloadPackagesPage::placeDownloadButton()
{
    if (!downloadButton_)
        return;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int x = rightToLeft ? kButtonMargin : width() - kButtonMargin - kButtonSize;
    const int y = height() - kButtonMargin - kButtonSize;
    downloadButton_->setGeometry(x, y, kButtonSize, kButtonSize);
    downloadButton_->raise();
    // The badge is sized first because its x depends on its width: 20 wide, on a button at 328, it
    // goes to 328 + 56 - 20 + 4 = 368, sticking out 4 beyond the corner. It is raised after the
    // button to lie on top of it.
    badge_->adjustSize();
    badge_->move(x + kButtonSize - badge_->width() + 4, y - 4);
    badge_->raise();
}

void DownloadPackagesPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeDownloadButton();
}

void DownloadPackagesPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeDownloadButton();
    // The handler is installed once. If no RouteScope is found at this showing, the flag stays
    // false and the next showing tries again.
    if (backInstalled_)
        return;
    if (RouteScope* scope = RouteScope::of(this)) {
        // The scope keeps the handler, so it holds the page weakly and does nothing once the page
        // is gone.
        const QPointer<DownloadPackagesPage> self(this);
        scope->setBackHandler([self] {
            if (self)
                self->goBack();
        });
        backInstalled_ = true;
    }
}

// The row's widget as last built, or null for an index outside the rows. The next rebuild()
// replaces it, so callers should not keep it.
QWidget* DownloadPackagesPage::row(int index) const
{
    if (index < 0 || index >= static_cast<int>(rowWidgets_.size()))
        return nullptr;
    return rowWidgets_[static_cast<std::size_t>(index)];
}

// Replaces the rows with new ones for the controller's current state, with ticks in
// addOrRemoveItemState and plain otherwise, then brings "select all", the badge and the button's
// place into line with the selection.
void DownloadPackagesPage::rebuild()
{
    // Rows go later: a row's own event may have led here.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // The closing stretch is an item without a widget. Old rows are hidden at once because
        // they are deleted only later and would otherwise still show among the new ones. takeAt
        // hands the layout item over, so it is deleted here.
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    rowWidgets_.clear();
    const bool selectingNow = controller_->state().is<addOrRemoveItemState>();
    const std::vector<int> selection = controller_->selectedItems();
    for (int i = 0; i < packageCount(); ++i) {
        QWidget* built = selectingNow ? buildSelectableRow(i, contains(selection, i)) : buildPlainRow(i);
        rows_->addWidget(built);
        rowWidgets_.push_back(built);
    }
    rows_->addStretch(1);
    selectAll_->setVisible(selectingNow);
    // Ticked when 3 of 3 packages are selected, not at 2 of 3. The check for an empty selection
    // matters on a page without packages, where 0 would equal 0.
    selectAll_->setChecked(!selection.empty() && static_cast<int>(selection.size()) == packageCount());
    badge_->setVisible(!selection.empty());
    badge_->setText(QString::number(selection.size()));
    placeDownloadButton();
}

// A tap opens the package's dialog, a long press starts a selection with this row. The callbacks
// keep only the index, which stays valid because packages_ is filled in the constructor and not
// resized afterwards.
QWidget* DownloadPackagesPage::buildPlainRow(int index)
{
    const PurchasedPackageEntity& package = *packages_[static_cast<std::size_t>(index)];
    auto* item = new PackageListItem({.title = package.title.value_or(QString()),
                                      .testCount = package.quizCount,
                                      .purchased = package.downloaded,
                                      .onTap = [this, index] { openPackageDialog(index); }});
    new LongPress(
        item,
        [this, index] {
            controller_->add(addOrRemoveItem{index, false});
        },
        clock_);
    return item;
}

// Made without a parent: rebuild() adds the line to rows_, which gives it one. The box and the
// item share the line, so the item's tap can hold a plain pointer to the box.
QWidget* DownloadPackagesPage::buildSelectableRow(int index, bool ticked)
{
    const PurchasedPackageEntity& package = *packages_[static_cast<std::size_t>(index)];
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::px6);
    auto* box = new QCheckBox(line);
    box->setObjectName(QStringLiteral("packageTick"));
    box->setAccessibleName(package.title.value_or(QString()));
    box->setChecked(ticked);
    // The argument is the state after the click, and the event's second field is true for a
    // removal: ticking row 2 sends {2, false}, unticking it sends {2, true}. A tap on the item
    // goes through box->click() and so takes this same path.
    connect(box, &QCheckBox::clicked, this, [this, index](bool checked) {
        controller_->add(addOrRemoveItem{index, !checked});
    });
    layout->addWidget(box);
    auto* item = new PackageListItem(
        {.title = package.title.value_or(QString()), .purchased = package.downloaded, .onTap = [box] { box->click(); }},
        line);
    layout->addWidget(item, 1);
    return line;
}

// Shared by the app bar's arrow and the route's back handler. With a selection open, the first
// back only clears it and the page stays; the next one closes the page.
void DownloadPackagesPage::goBack()
{
    if (controller_->selecting()) {
        controller_->add(clearSelection{});
        return;
    }
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this);
}

void DownloadPackagesPage::downloadSelection()
{
    // One run at a time: a second press while the selection downloads starts nothing.
    if (downloadingSelection_)
        return;
    std::vector<int> selection = controller_->selectedItems();
    if (selection.empty()) {
        locator_.get<AppUtil>()->showSnackBar(this, purchased_packages_texts::selectFirst);
        return;
    }
    startDetached(runSelection(std::move(selection)));
}

// Downloads the selected packages in turn, waiting for one task before starting the next. It works
// on its own copy of the selection, so changes made in the controller meanwhile do not alter the
// run.
GuardedTask<> DownloadPackagesPage::runSelection(std::vector<int> selection)
{
    const QPointer<DownloadPackagesPage> self(this);
    setDownloadingSelection(true);
    // The packages, the category and the dependencies are collected before the first co_await,
    // while the page surely exists. An index outside the list becomes a null entry.
    std::vector<PurchasedPackagePtr> chosen;
    for (const int index : selection)
        chosen.push_back(index >= 0 && index < packageCount() ? packages_[static_cast<std::size_t>(index)] : nullptr);
    const std::shared_ptr<const CategoryEntity> category = course_ ? course_->category : nullptr;
    const PackageDownloadDependencies dependencies = PackageDownloadDependencies::from(locator_);
    for (std::size_t position = 0; position < chosen.size(); ++position) {
        const PurchasedPackagePtr package = chosen[position];
        // The page may have been destroyed during the previous download, so self is checked before
        // this is used again; the same holds after the question below.
        if (!self)
            co_return;
        // Passes over, without a message, an index that was out of range and a package without an
        // id; the download below dereferences the id.
        if (!package || !package->id)
            continue;
        if (package->downloaded) {
            // Its edits, added questions and favourites go with the update: asked as one row asks.
            auto asking = askToUpdate();
            const bool update = co_await std::move(asking);
            if (!self)
                co_return;
            if (!update)
                continue;
        }
        const bool last = chosen.back() && package->id == chosen.back()->id;
        // Holds the package by shared pointer, so it is marked downloaded even if the page has
        // gone; only the controller's events need the page.
        auto onDone = [self, package, last, position] {
            package->downloaded = true;
            if (!self)
                return;
            self->controller_->add(reset{});
            if (last)
                self->controller_->add(clearSelection{});
            else
                self->controller_->add(addOrRemoveItem{static_cast<int>(position), true});
        };
        auto download = downloadSelectedPackage(DialogHelper(this), std::move(onDone), *package->id, package->title,
                                                category, dependencies);
        co_await std::move(download);
    }
    // The co_returns above happen only when the page is gone, so this is the one place where they
    // leave a button to give back.
    if (self)
        endSelectionRun();
}

// A download's completion (onDone) may come just after its task ends, and what it changes in
// the selection arrives as queued events. The button comes back after those, two rounds of
// posted events on: taken back sooner, a selection made at once was cleared by the run before.
void DownloadPackagesPage::endSelectionRun()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // With the page as context object, Qt drops the queued call if the page is destroyed
            // first.
            QMetaObject::invokeMethod(
                this, [this] { setDownloadingSelection(false); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// While a selection downloads, its button says it takes no second press.
void DownloadPackagesPage::setDownloadingSelection(bool downloading)
{
    downloadingSelection_ = downloading;
    downloadButton_->setEnabled(!downloading);
}

// Asks about one downloaded package and gives true only if the update button was pressed. The
// answer is read after the dialog has closed; a dismissal runs no callback and leaves it false.
GuardedTask<bool> DownloadPackagesPage::askToUpdate()
{
    // Shared rather than a plain local, because the button's callback keeps its own hold on it,
    // whichever of the two lasts longer.
    const auto update = std::make_shared<bool>(false);
    std::function<void()> onUpdate = [update] { *update = true; };
    // "بستن" (or a dismissal) keeps the package as it is; the selection goes on without it.
    auto warning = showUpdateWarning(this, std::move(onUpdate), purchased_packages_texts::close, {});
    co_await std::move(warning);
    co_return *update;
}

// A downloaded package offers update or edit behind the warning; one not yet downloaded offers
// download or close. The index is not checked, so it must come from an existing row.
void DownloadPackagesPage::openPackageDialog(int index)
{
    const PurchasedPackagePtr package = packages_[static_cast<std::size_t>(index)];
    const QPointer<DownloadPackagesPage> self(this);
    if (package->downloaded) {
        // Nobody awaits the warning here: the choice is carried out by the callbacks, which look
        // for the page again because it may have closed meanwhile.
        startDetached(showUpdateWarning(
            this,
            [self, index] {
                if (self)
                    self->downloadOne(index);
            },
            purchased_packages_texts::editButton,
            [self, index] {
                if (self)
                    self->openEditor(index);
            }));
        return;
    }
    QWidget* first = closingDialogAction(this, purchased_packages_texts::downloadButton, [self, index] {
        if (self)
            self->downloadOne(index);
    });
    first->setObjectName(QStringLiteral("packageDialogFirst"));
    QWidget* second = closingDialogAction(this, purchased_packages_texts::close);
    second->setObjectName(QStringLiteral("packageDialogSecond"));
    DialogHelper(this).openAppDialog({first, second}, purchased_packages_texts::downloadMessage,
                                     purchased_packages_texts::downloadTitle);
}

// Downloads and installs one package without waiting for the end; onDone redraws the page if it
// still exists. The downloaded flag is read now, before onDone sets it, so a first download goes
// out with isUpdate false and a repeated one with true.
void DownloadPackagesPage::downloadOne(int index)
{
    const PurchasedPackagePtr package = packages_[static_cast<std::size_t>(index)];
    const QPointer<DownloadPackagesPage> self(this);
    TestPackageEntity entity{
        .id = package->id, .category = course_ ? course_->category : nullptr, .title = package->title};
    auto onDone = [self, index] {
        if (self)
            self->markAndRefresh(index, true);
    };
    startDetached(downloadAndInstallPackage(DialogHelper(this), std::move(onDone), std::move(entity),
                                            {.isUpdate = package->downloaded},
                                            PackageDownloadDependencies::from(locator_)));
}

// Sets the flag on the shared package, then sends the controller its events. The row takes on its
// new look only when the controller answers with a state that the listener rebuilds for. Used with
// true after an installation and with false after the editor deleted the package.
void DownloadPackagesPage::markAndRefresh(int index, bool downloaded)
{
    packages_[static_cast<std::size_t>(index)]->downloaded = downloaded;
    controller_->add(reset{});
    controller_->add(addOrRemoveItem{index, true});
}

void DownloadPackagesPage::openEditor(int index)
{
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator)
        return;
    const PurchasedPackageEntity& package = *packages_[static_cast<std::size_t>(index)];
    // The arguments go by position, and std::any gives a value back only under its exact stored
    // type. So the title is wrapped in an optional although it is always set, and the unused
    // places hold typed empty optionals.
    RouteArgumentList arguments{std::any(std::optional<QString>(package.title.value_or(QString()))),
                                std::any(std::optional<qint64>()), std::any(std::optional<qint64>(package.id)),
                                std::any(std::optional<std::function<void()>>())};
    auto opened = navigator->pushNamedForResult(routes::editCreateQuestion, std::any(std::move(arguments)));
    // The lambda captures nothing and takes what it needs as parameters: these are copied or moved
    // into the coroutine's frame, while captures would vanish with the temporary lambda at the end
    // of this statement, long before the editor closes.
    startDetached([](QPointer<DownloadPackagesPage> page, QCoro::Task<QVariant> task, int row) -> QCoro::Task<> {
        const QVariant result = co_await std::move(task);
        // The editor closes with true only after it deleted the package.
        if (page && result.isValid() && result.toBool())
            page->markAndRefresh(row, false);
    }(QPointer<DownloadPackagesPage>(this), std::move(opened), index));
}

} // namespace zendor::question_bank

#include "moc_download_packages_page.cpp"
