#include "features/question_bank/api/presentation/question_player.h"

#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/viewer/presentation/jump_to_question_dialog.h"
#include "features/question_bank/viewer/presentation/question_navigation_bar.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zendor::question_bank {

namespace {

constexpr QMargins kQuestionPadding(QuestionPlayer::kSidePadding, 0, QuestionPlayer::kSidePadding, 0);
// The gap that sets a header apart from the top and from the questions.
constexpr int kHeaderGap = 8;

// An absent value stays absent, so barCounts can apply its own defaults.
std::optional<int> asInt(std::optional<qint64> value)
{
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

} // namespace

// The two layouts start without a parent and are owned once they are added to the column. The jump
// callback goes through this, so it uses the pager already created above it.
QuestionPlayer::QuestionPlayer(QuestionPlayerParts parts, QWidget* parent)
    : LogoBackground(parent),
      services_(parts.services),
      body_(new QStackedLayout),
      pager_(new QuestionPager(parts.clock, this)),
      barHolder_(new QVBoxLayout),
      jump_(std::make_unique<JumpToQuestionDialog>(
          this, [this](int number) { pager_->jumpToNumber(number); }, parts.clock))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::none, parts.header ? kHeaderGap : Spacing::none, Spacing::none, Spacing::none);
    column->setSpacing(parts.header ? kHeaderGap : Spacing::none);
    if (parts.header) {
        auto* headerRow = new QHBoxLayout;
        headerRow->addStretch(1);
        // Stretches of 1, 4 and 1 give the header 4/6 of the width, centred.
        headerRow->addWidget(parts.header, 4);
        headerRow->addStretch(1);
        column->addLayout(headerRow);
    }
    body_->addWidget(pager_);
    // The only stretch in the column: the questions take the spare height and the bar stays at the
    // bottom.
    column->addLayout(body_, 1);
    barHolder_->setContentsMargins(Spacing::noMargins);
    column->addLayout(barHolder_);
    connect(pager_, &QuestionPager::pageChanged, this, &QuestionPlayer::pageChanged);
}

// Defined here because the unique_ptr needs the complete JumpToQuestionDialog to delete it, and
// the header only declares that class.
QuestionPlayer::~QuestionPlayer() = default;

void QuestionPlayer::showQuestions(QuestionList list, QuestionPager::QuestionInputs inputs)
{
    pager_->showQuestions(list, std::move(inputs), services_);
    body_->setCurrentWidget(pager_);
}

void QuestionPlayer::redraw()
{
    pager_->rebuildQuestions();
}

void QuestionPlayer::followPlace(std::optional<qint64> index)
{
    // A state that merely repeats the pager's page causes no jump, so a slide towards it isn't cut
    // short. Index 4 is passed as number 5, which jumpIndex turns back into 4 and limits to the
    // list.
    if (index && *index != pager_->currentPage())
        pager_->jumpToNumber(static_cast<int>(*index) + 1);
}

void QuestionPlayer::showBar(std::optional<qint64> index, std::optional<qint64> count)
{
    // Has to be read before removeBar deletes the old bar; the new bar then gets the focus on the
    // same part, so keyboard use carries on across states.
    const QString focusedPart = bar_ ? bar_->focusedPart() : QString();
    removeBar();
    const QuestionBarCounts counts = QuestionPager::barCounts(asInt(index), asInt(count));
    bar_ = new QuestionNavigationBar({.current = counts.current,
                                      .total = counts.total,
                                      .onPrevious = [this] { pager_->previous(); },
                                      .onNext = [this] { pager_->next(); },
                                      .onJump = [this] { jump_->showJumpToQuestionSheet(); }},
                                     this);
    barHolder_->addWidget(bar_);
    if (!focusedPart.isEmpty())
        bar_->focusPart(focusedPart);
}

void QuestionPlayer::removeBar()
{
    // Deleting the widget also takes it out of the layout. The pointer is cleared because showBar
    // and navigationBar() read it.
    delete bar_;
    bar_ = nullptr;
}

void QuestionPlayer::addStandIn(QWidget* standIn)
{
    body_->addWidget(standIn);
}

void QuestionPlayer::showStandIn(QWidget* standIn)
{
    body_->setCurrentWidget(standIn);
}

QuestionViewInputs reviewQuestionInputs(const TestItemEntity& item, int index, const ReviewedAnswer& answer,
                                        std::function<void(qint64)> onAnswer, std::function<void()> onFavorite)
{
    // With the state on index 2, question 2 gets the chosen and correct options; question 3 gets
    // neither, and its answerShown is an explicit false.
    const bool concerned = index == answer.index;
    return {.item = item,
            .groupValue = concerned ? answer.chosen : std::nullopt,
            .correctAnswer = concerned ? answer.correct : std::nullopt,
            .answerShown = concerned && answer.shown,
            .useOptionIds = true,
            .onAnswer = std::move(onAnswer),
            .onFavorite = std::move(onFavorite),
            .padding = kQuestionPadding};
}

QuestionViewInputs examQuestionInputs(const TestItemEntity& item, const model::ImmutableMap<qint64, qint64>& answers,
                                      bool useOptionIds, std::function<void(qint64)> onAnswer)
{
    // An item without an id can't be looked up and counts as unanswered. The value is copied
    // below, so the inputs keep no pointer into the map.
    const qint64* chosen = item.id ? answers.find(*item.id) : nullptr;
    return {.item = item,
            .groupValue = chosen ? std::optional<qint64>(*chosen) : std::nullopt,
            .answerShown = false,
            .useOptionIds = useOptionIds,
            .onAnswer = std::move(onAnswer),
            .padding = kQuestionPadding};
}

} // namespace zendor::question_bank

#include "moc_question_player.cpp"
