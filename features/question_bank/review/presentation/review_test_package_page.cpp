/*
 * Shows a review one question at a time and turns what the user does into controller events:
 * turning a page, choosing an option, showing the answer, starring, searching. Each state the
 * controller emits comes back through onState, which refreshes the pages, then the place and the
 * bar, and last the messages or the closing. Callbacks on the pages read shown_, so it has to
 * match the list the player was given. The constructor draws the current state, starts listening
 * and reads the saved place before it removes or loads anything. The place is saved when the page
 * is destroyed, or earlier if the account session ends first.
 */
#include "features/question_bank/review/presentation/review_test_package_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/app/navigation/route_arguments.h"
#include "core/base/widget_clock.h"
#include "core/storage/account_session.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/icon_button.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/api/presentation/question_player.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/review/presentation/question_search_dialog.h"
#include "features/question_bank/review/presentation/review_texts.h"
#include "features/question_bank/review/review_log.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace zendor::question_bank {

namespace {

// The button shows just an icon, so the accessible name is the text a screen reader has for it.
// The colour is passed as a function of the palette rather than as a fixed value.
IconButton* appBarButton(const QString& asset, const QString& name, QWidget* parent)
{
    auto* button = new IconButton(
        asset, [](const AppColors& c) { return c.text; }, QSize(24, 24), parent);
    button->setAccessibleName(name);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

ReviewTestPackagePage::ReviewTestPackagePage(std::shared_ptr<ReviewTestPackageController> controller,
                                             std::optional<QString> title, qint64 testPackageId, qint64 courseId,
                                             ReviewMethod reviewMethod, bool restart,
                                             ReviewTestPackagePageServices services)
    : controller_(std::move(controller)),
      title_(title.value_or(QString())),
      testPackageId_(testPackageId),
      courseId_(courseId),
      reviewMethod_(reviewMethod),
      services_(services.completed())
{
    setObjectName(QStringLiteral("reviewTestPackagePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);

    auto* actions = new QWidget(this);
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(Spacing::none, Spacing::none, Spacing::px8, Spacing::none);
    searchButton_ = appBarButton(QStringLiteral("assets/images/ic_search.svg"), review_texts::search, actions);
    editButton_ = appBarButton(QStringLiteral("assets/images/ic_edit_off.svg"), review_texts::edit, actions);
    showAnswerButton_ =
        appBarButton(QStringLiteral("assets/images/ic_check_answer.svg"), review_texts::showAnswer, actions);
    // The order of this list is the order of the buttons in the row.
    for (QAbstractButton* button : {searchButton_, editButton_, showAnswerButton_})
        actionRow->addWidget(button);
    connect(searchButton_, &QAbstractButton::clicked, this, [this] { openSearch(); });
    connect(editButton_, &QAbstractButton::clicked, this, [this] { openEditor(); });
    connect(showAnswerButton_, &QAbstractButton::clicked, this,
            [this] { controller_->add(review_test_package_event::showAnswer{}); });
    auto* titleLabel = new TextLabel(
        title_, [](const AppTextStyles& s) { return s.px16; }, this);
    column->addWidget(new CustomAppBar({.title = titleLabel, .action = actions}, this));

    player_ = new QuestionPlayer(
        {.services = {*services_.preferences, *services_.imageCache}, .clock = *services_.clock}, this);
    column->addWidget(player_, 1);
    // A page turn reaches the controller as a 0-based index; the bar then follows from the
    // goToQuestion state that comes back, not from here.
    connect(player_, &QuestionPlayer::pageChanged, this,
            [this](int index) { controller_->add(review_test_package_event::goToQuestion{.questionNumber = index}); });

    // The current state is drawn directly instead of through onState, so react cannot show a
    // message or close the page while it is still being built.
    showList(controller_->state());
    showBar(controller_->state());
    controller_->listen(this, [this](const ReviewTestPackageState& state) { onState(state); });

    // A logout ends the account before this page goes: its place is saved while still the account's.
    AccountSession::beforeEnd(this, [this] { controller_->savePosition(testPackageId_, reviewMethod_, true); });

    // The settle check reads before the opening changes the saved entry.
    startSettleCheck();
    // Stays empty on a restart, so the load starts without a saved place. If 12 was saved, the
    // settle check has already noted 12; should it later read none, the two differ and it loads
    // once more, again without a place.
    std::optional<qint64> position;
    if (restart)
        controller_->positions().removeReviewPosition(testPackageId_, reviewMethod_);
    else
        position = controller_->positions().getSavedReviewPosition(reviewMethod_, testPackageId_);
    load(position);
}

// The body runs before the members are destroyed, so controller_ and session_ can still be used.
// session_ was stamped when the page was made; if another account is current by now, the check
// fails and that account's saved place is not overwritten.
ReviewTestPackagePage::~ReviewTestPackagePage()
{
    // Removed from the screen (not merely covered): remember where the review was left. After a
    // logout the place was saved as the session ended.
    if (AccountSession::isCurrent(session_))
        controller_->savePosition(testPackageId_, reviewMethod_, true);
}

// Reads the saved place now and again after kSettleDelay, and loads a second time if it changed in
// between. With 4 then 9 it loads at 9; with 4 twice it does nothing; none against 4 also counts
// as a change. The first value is captured by copy because this call has returned when the timer
// fires.
void ReviewTestPackagePage::startSettleCheck()
{
    const std::optional<qint64> first = controller_->positions().getSavedReviewPosition(reviewMethod_, testPackageId_);
    settle_ = services_.clock->startOneShot(kSettleDelay, [this, first] {
        const std::optional<qint64> second =
            controller_->positions().getSavedReviewPosition(reviewMethod_, testPackageId_);
        if (first != second)
            load(second);
    });
}

// Every load of the page goes through here. The opening, the settle check and an edit pass a place
// without a query, a search passes a query without a place, and clearing the search passes
// neither.
void ReviewTestPackagePage::load(std::optional<qint64> position, std::optional<QString> query)
{
    controller_->add(review_test_package_event::loadTestItems{.testPackageId = testPackageId_,
                                                              .courseId = courseId_,
                                                              .position = position,
                                                              .query = std::move(query),
                                                              .reviewMethod = reviewMethod_});
}

void ReviewTestPackagePage::onState(const ReviewTestPackageState& state)
{
    // Once react has decided to close, later states are dropped. A second empty load, such as one
    // from the settle check, would otherwise repeat the message and close again.
    if (closing_)
        return;
    // The list goes first because questionNumber is an index into it: followPlace must find the
    // new pages, not the old ones.
    showList(state);
    if (state.status == ReviewTestPackageStatus::loadQuestions)
        player_->followPlace(state.questionNumber);
    // An answer or a favourite change leaves the bar as it is.
    if (state.status == ReviewTestPackageStatus::goToQuestion || state.status == ReviewTestPackageStatus::loadQuestions)
        showBar(state);
    react(state);
}

// Handles the outcomes that need more than a redraw. A search without a match and a failed
// favourite just show a message and leave the page open; a load that brought no questions closes
// it.
void ReviewTestPackagePage::react(const ReviewTestPackageState& state)
{
    if (state.status == ReviewTestPackageStatus::noSearchResult) {
        showMessage(review_texts::noSearchResult);
        return;
    }
    if (state.status == ReviewTestPackageStatus::favorite && state.favoriteWriteFailed) {
        showMessage(review_texts::favoriteFailed);
        return;
    }
    // itemCount() is 0 both for an absent list and for an empty one, so either closes the page
    // after a load.
    if (state.status != ReviewTestPackageStatus::loadQuestions || state.itemCount() > 0)
        return;
    // Only the two favourites methods explain the empty list; with another method the page closes
    // without a message.
    if (reviewMethod_ == ReviewMethod::packageFav)
        showMessage(review_texts::noPackageFavorites);
    else if (reviewMethod_ == ReviewMethod::courseFav)
        showMessage(review_texts::noCourseFavorites);
    // Set before closePage, so a state that arrives during the closing is already ignored.
    closing_ = true;
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this);
}

void ReviewTestPackagePage::showList(const ReviewTestPackageState& state)
{
    // Assigned before showQuestions, since the callback given there builds its pages from shown_.
    // The copy also shares ownership of the list, which keeps the identity pointer below valid
    // while it is shown.
    shown_ = state;
    // A favourite change copies the list with one flag changed: its pages stay.
    const bool flagsOnly = state.status == ReviewTestPackageStatus::favorite;
    player_->showQuestions({.identity = state.items ? state.items->list.get() : nullptr,
                            .count = static_cast<int>(state.itemCount()),
                            .sameQuestions = flagsOnly},
                           [this](int index) { return questionInputs(index); });
}

// Requires shown_.items to be present and the index to lie below the count given in showList: an
// absent list must not be dereferenced, and at() throws past the end.
QuestionViewInputs ReviewTestPackagePage::questionInputs(int index) const
{
    return reviewQuestionInputs(
        (*shown_.items)->at(static_cast<std::size_t>(index)), index, reviewedAnswerOf(shown_),
        [this](qint64 value) { controller_->add(review_test_package_event::answer{.groupValue = value}); },
        [this, index] {
            // The star is read when pressed, not when the page was built, because a favourite
            // change keeps the pages. An absent flag reads as false, so the first press sends
            // true; once shown_ holds the new flag, the next press sends false. Reading the packed
            // entry avoids building an entity for one flag.
            const bool starred =
                (*shown_.items)->entries().at(static_cast<std::size_t>(index)).question.favorite.value_or(false);
            controller_->add(review_test_package_event::favoriteChange{.favorite = !starred});
        });
}

void ReviewTestPackagePage::showBar(const ReviewTestPackageState& state)
{
    // An absent list gives no count, which differs from a count of 0 for an empty one.
    player_->showBar(state.questionNumber, state.items ? std::optional<qint64>(state.itemCount()) : std::nullopt);
}

void ReviewTestPackagePage::openSearch()
{
    // The callbacks are handed to the dialog, so they hold a guarded pointer that turns null when
    // the page is destroyed, and each checks it first.
    const QPointer<ReviewTestPackagePage> self(this);
    QuestionSearchDialog::open(
        this, {.onSearch =
                   [self](const QString& query) {
                       if (self)
                           self->load(std::nullopt, query);
                   },
               .onTooShort =
                   [self] {
                       if (self)
                           self->showMessage(review_texts::queryTooShort);
                   },
               .onClear =
                   [self] {
                       if (!self)
                           return;
                       self->load(std::nullopt);
                       // questionNumber counts from 0 and the pager's number from 1: a state at 4
                       // jumps to 5, and an absent number jumps to 1.
                       self->pager()->jumpToNumber(
                           static_cast<int>(self->controller_->state().questionNumber.value_or(0)) + 1);
                   }});
}

void ReviewTestPackagePage::openEditor()
{
    const ReviewTestPackageState& state = controller_->state();
    std::optional<qint64> questionId;
    // The id stays empty when there is no list or the current number lies outside it; the editor
    // is opened all the same.
    if (state.items) {
        const std::optional<TestItemEntity> current = state.currentItem();
        questionId = current ? current->id : std::nullopt;
    }
    AppNavigator* navigator = AppNavigator::of(this);
    if (!navigator) {
        qCWarning(lcReview) << "The review player is not on a navigator; the editor cannot open";
        return;
    }
    const QPointer<ReviewTestPackagePage> self(this);
    const std::function<void()> onSaved = [self] {
        if (self)
            self->afterEdit();
    };
    // std::any gives a value back only under its exact type, so each argument is wrapped in the
    // optional type the route reads, even where a value is present. Changing a type here means
    // changing the reader too.
    navigator->pushNamed(routes::editCreateQuestion,
                         RouteArgumentList{std::any(std::optional<QString>(title_)), std::any(questionId),
                                           std::any(std::optional<qint64>()),
                                           std::any(std::optional<std::function<void()>>(onSaved))});
}

// Loads again after the editor has saved. The load has no query, so a search ends here, and the
// place therefore comes from unfilteredIndex() and not from the number in the shown list. A random
// review saves its place before that load is requested.
void ReviewTestPackagePage::afterEdit()
{
    if (reviewMethod_ == ReviewMethod::random)
        controller_->savePosition(testPackageId_, ReviewMethod::random, false);
    load(controller_->unfilteredIndex());
}

void ReviewTestPackagePage::showMessage(const QString& message)
{
    services_.appUtil->showSnackBar(this, message);
}

} // namespace zendor::question_bank

#include "moc_review_test_package_page.cpp"
