/*
 * Supplies the parts that exam list pages share: the search in the app bar, the card rows with
 * their skeleton, and the note that asks for a name. Rows are made on demand by builders that hold
 * references to the exam clock and the paging controller, so both must outlive the list. The
 * banner decides from the stored profile alone whether its note shows, and rebuild() is the one
 * place where that is done. Tapping the note starts a detached task that waits for the profile
 * page and then checks the banner still exists.
 */
#include "features/online_exam/presentation/exam_list_widgets.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/widget/icon_button.h"
#include "core/widget/paged_list/paged_list_search_field.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/online_exam/domain/exam_clock.h"
#include "features/online_exam/presentation/online_exam_list_item.h"
#include "features/online_exam/presentation/online_exam_texts.h"
#include "features/profile/api/data/user_details.h"
#include "features/profile/api/routes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace zendor::online_exam {
namespace {

constexpr int kExamListMargin = 10;
constexpr int kCardSpacing = 4;
constexpr int kNoteMargin = 16;
constexpr int kNotePadding = 4;
constexpr double kNoteRadius = 10;

// The tappable note; Enter and Space open it as a tap does.
class ProfileNote : public QWidget {
public:
    ProfileNote(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap))
    {
        setObjectName(QStringLiteral("profileIncompleteNote"));
        // Lets the note take the focus by Tab as well as by click; without it keyPressEvent would
        // get no keys.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(online_exam_texts::profileIncomplete);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(kNotePadding, kNotePadding, kNotePadding, kNotePadding);
        auto* text = new TextLabel(
            online_exam_texts::profileIncomplete, [](const AppTextStyles& s) { return s.px13; }, this);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Looked up at each paint, so a repaint after a theme change uses the new colours.
        const AppColors& colors = appThemeOf(this).colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), kNoteRadius, kNoteRadius);
        painter.fillPath(box, colors.card);
        // The outline is the only sign of keyboard focus, as a plain QWidget draws none.
        if (hasFocus()) {
            painter.setPen(QPen(colors.primary, 2));
            painter.drawPath(box);
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override { onTap_(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
            onTap_();
            return;
        }
        // The base class ignores the other keys, which lets them go on to the parent widget.
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> onTap_;
};

// Opens the profile page and waits for its result. The banner is held by QPointer because it may
// be destroyed while that page is open, so it is tested again after the wait.
GuardedTask<void> openProfileFor(QPointer<ProfileIncompleteBanner> banner)
{
    AppNavigator* navigator = banner ? AppNavigator::of(banner) : nullptr;
    if (!navigator)
        co_return;
    auto opened = navigator->pushNamedForResult(routes::profile);
    const QVariant result = co_await std::move(opened);
    // A page closed without a result gives an invalid QVariant and causes no reread here; the next
    // show or profile write does that.
    if (banner && result.isValid())
        banner->rebuild();
}

} // namespace

ExamSearchActions::ExamSearchActions(std::function<void()> onSearchIcon, WidgetClock& clock, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::noMargins);
    field_ = new PagedListSearchField(this, clock);
    field_->setObjectName(QStringLiteral("examSearchField"));
    field_->setAccessibleName(online_exam_texts::search);
    field_->setPlaceholderText(online_exam_texts::search);
    // Hidden explicitly, so showing the app bar does not bring the field up; setFieldVisible(true)
    // does.
    field_->hide();
    row->addWidget(field_);
    searchButton_ = new IconButton(
        QStringLiteral("assets/images/ic_search.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24), this);
    searchButton_->setObjectName(QStringLiteral("examSearchButton"));
    searchButton_->setAccessibleName(online_exam_texts::search);
    connect(searchButton_, &QAbstractButton::clicked, this, [onSearchIcon = std::move(onSearchIcon)] {
        if (onSearchIcon)
            onSearchIcon();
    });
    row->addWidget(searchButton_);
    // The field's signal is passed straight on, so pages need to know only this widget.
    connect(field_, &PagedListSearchField::queryChanged, this, &ExamSearchActions::queryChanged);
}

// Widgets are appended to the row, so several stand after the icon in the order they were added.
void ExamSearchActions::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    layout()->addWidget(widget);
}

void ExamSearchActions::setFieldVisible(bool visible)
{
    field_->setVisible(visible);
    if (visible) {
        // The window's width is read again here, since this widget may have joined its window
        // after it was built.
        fitFieldWidth();
        field_->setFocus();
    }
}

std::optional<QString> ExamSearchActions::query() const
{
    return field_->query();
}

void ExamSearchActions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitFieldWidth();
}

bool ExamSearchActions::eventFilter(QObject* watched, QEvent* event)
{
    // The watched object is the window. Its new size is already set when the event arrives, and
    // the base class returns false, so the window still handles the event itself.
    if (event->type() == QEvent::Resize)
        fitFieldWidth();
    return QWidget::eventFilter(watched, event);
}

// Half the window's width.
void ExamSearchActions::fitFieldWidth()
{
    // Without a parent this widget is its own window, and its width would then depend on itself.
    // In a window 1280 wide the field gets 640.
    if (QWidget* top = window(); top && top != this) {
        // This runs on every resize; removing the filter first keeps it installed just once.
        top->removeEventFilter(this);
        top->installEventFilter(this);
        field_->setFixedWidth(top->width() / 2);
    }
}

// Replaces the placeholders, row spacing and margins, and keeps whatever else the page has set.
// The skeleton card has neither a time nor a tap action.
PagedListPageOptions withExamCards(PagedListPageOptions options)
{
    options.placeholders = PagedListPlaceholders::withSkeleton(
        [] { return new OnlineExamListItem(placeholderCardData(), QDateTime(), nullptr); });
    options.rowSpacing = kCardSpacing;
    options.listMargins = {kExamListMargin, kExamListMargin, kExamListMargin, kExamListMargin};
    return options;
}

PagedListView::ItemBuilder examCardRows(const ExamClock& clock, std::function<OnlineExamCardData(qsizetype)> cardAt,
                                        std::function<void(qsizetype)> onTap)
{
    // The clock is held by reference and the two callbacks by value, so the builder can outlive
    // this call but not the clock.
    return [&clock, cardAt = std::move(cardAt), onTap = std::move(onTap)](qsizetype index,
                                                                          QWidget* rowParent) -> QWidget* {
        // cardAt and the clock are read when the row is built, while the tap keeps only the index
        // and looks nothing up until it happens.
        return new OnlineExamListItem(
            cardAt(index), clock.now(),
            [onTap, index] {
                if (onTap)
                    onTap(index);
            },
            rowParent);
    };
}

// Adapts a paging controller to examCardRows by turning an index into its exam, once for the card
// and again for the tap.
PagedListView::ItemBuilder examRows(PagingController<OnlineExam>& paging, const ExamClock& clock,
                                    std::function<void(const OnlineExam&)> onTap)
{
    return examCardRows(
        clock,
        [&paging](qsizetype index) {
            // An index without an exam gets the card of a default entity instead of dereferencing
            // null.
            const OnlineExam exam = paging.itemAt(index);
            return cardDataOf(exam ? *exam : OnlineExamListDataEntity{});
        },
        [&paging, onTap = std::move(onTap)](qsizetype index) {
            // The exam is fetched at the time of the tap and passed on unchecked, so onTap has to
            // cope with an empty one.
            if (onTap)
                onTap(paging.itemAt(index));
        });
}

ProfileIncompleteBanner::ProfileIncompleteBanner(AppPreferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(preferences)
{
    setObjectName(QStringLiteral("profileIncompleteBanner"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Spacing::noMargins);
    // Created before rebuild() runs below, which sets the note's visibility.
    note_ = new ProfileNote([this] { openProfile(); }, this);
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(kNoteMargin, Spacing::none, kNoteMargin, Spacing::none);
    noteRow->addWidget(note_);
    column_->addLayout(noteRow);
    rebuild();
    // The start-up refresh may store the names while the note is already up.
    profile::onStoredProfile(this, [this] { rebuild(); });
}

void ProfileIncompleteBanner::setContent(QWidget* content)
{
    content->setParent(this);
    // The stretch of 1 gives the content the height the note leaves over. A second call adds
    // another widget below rather than replacing the first.
    column_->addWidget(content, 1);
}

void ProfileIncompleteBanner::showEvent(QShowEvent* event)
{
    // A section is built before the start-up refresh answers, and shown later.
    rebuild();
    QWidget::showEvent(event);
}

void ProfileIncompleteBanner::rebuild()
{
    const std::optional<profile::ProfileModel> profile = profile::getUserDetails(preferences_);
    // A name needs a stored profile and a full name with more than white space; a full name of "
    // " still shows the note.
    const bool named = profile && !fullName(*profile).trimmed().isEmpty();
    note_->setVisible(!named);
}

bool ProfileIncompleteBanner::showsNote() const
{
    // isHidden() reflects only the note's own setting, so the answer is right even before the
    // banner is on screen, when isVisible() would be false.
    return !note_->isHidden();
}

void ProfileIncompleteBanner::openProfile()
{
    startDetached(openProfileFor(this));
}

} // namespace zendor::online_exam

#include "moc_exam_list_widgets.cpp"
