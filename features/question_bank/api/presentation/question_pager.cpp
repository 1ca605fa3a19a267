/*
 * Drives a PageView for the question pages: it decides whether a new state rebuilds the pages or
 * only refreshes the live ones, and limits every step and jump to the list. Question pages are
 * built lazily from the stored inputs and services, so both are set before a builder is installed.
 */
#include "features/question_bank/api/presentation/question_pager.h"

#include "core/widget/theme/app_spacing.h"

#include <QVBoxLayout>

#include <algorithm>

namespace zendor::question_bank {

QuestionPager::QuestionPager(WidgetClock& clock, QWidget* parent) : QWidget(parent), pages_(new PageView(clock, this))
{
    pages_->setObjectName(QStringLiteral("questionPages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    layout->addWidget(pages_);
    connect(pages_, &PageView::pageChanged, this, &QuestionPager::pageChanged);
}

void QuestionPager::setItems(int count, PageView::PageBuilder builder)
{
    // With no list remembered, rebuildQuestions does nothing to these pages and the next
    // showQuestions builds anew.
    shownList_.reset();
    pages_->setPageBuilder(count, std::move(builder));
}

void QuestionPager::showQuestions(QuestionList list, QuestionInputs inputs, QuestionViewServices services)
{
    // The length has to match even for a flagged copy: 20 questions replaced by a copy of 20
    // refresh in place, 21 rebuild.
    const bool sameList =
        shownList_ && list.count == shownList_->count && (list.identity == shownList_->identity || list.sameQuestions);
    // Stored before the branch, because both the refresh below and the page builder read inputs_.
    inputs_ = std::move(inputs);
    // The struct holds references and so can't be assigned; emplace constructs it again.
    services_.emplace(services);
    if (sameList) {
        // Remembers the copy's identity, so the next state is compared with it and not with the
        // older vector.
        shownList_ = list;
        pages_->forEachLivePage([this](int index, QWidget* page) {
            if (auto* view = qobject_cast<QuestionView*>(page))
                view->updateInputs(inputs_(index));
        });
        return;
    }
    shownList_ = list;
    buildQuestions(list.count);
}

void QuestionPager::rebuildQuestions()
{
    if (shownList_)
        buildQuestions(shownList_->count);
}

void QuestionPager::buildQuestions(int count)
{
    // The builder reads inputs_ when a page is made, so a page built later gets the newest inputs.
    // services_ is set by then, as shownList_ and this builder are only set after it.
    pages_->setPageBuilder(count, [this](int index) { return new QuestionView(inputs_(index), *services_); });
}

QuestionView* QuestionPager::questionView(int index) const
{
    return qobject_cast<QuestionView*>(pages_->livePage(index));
}

void QuestionPager::previous()
{
    stepBy(-1);
}

void QuestionPager::next()
{
    stepBy(1);
}

void QuestionPager::stepBy(int delta)
{
    // From the page it heads to: a second tap during a slide goes one further.
    const int from = pages_->currentPage();
    // On the last of 10 pages, 9 + 1 is limited to 9. The max keeps the upper bound at 0 for an
    // empty list, since std::clamp needs bounds in order.
    const int target = std::clamp(from + delta, 0, std::max(0, count() - 1));
    pages_->animateToPage(target, kStepDuration, ClockAnimation::easeInOut());
}

int QuestionPager::jumpToNumber(int number)
{
    const int index = jumpIndex(number, count());
    pages_->jumpToPage(index);
    return index;
}

int QuestionPager::jumpIndex(int number, int count)
{
    // In a list of 10, number 0 gives index 0, 5 gives 4 and 50 gives 9.
    return std::clamp(number - 1, 0, std::max(0, count - 1));
}

QuestionBarCounts QuestionPager::barCounts(std::optional<int> currentIndex, std::optional<int> questionCount)
{
    const int total = questionCount.value_or(1);
    // Index 4 of 10 shows 5 of 10; with neither value it is 1 of 1, and an empty list shows 0 of
    // 0.
    return {.current = std::min(total, currentIndex.value_or(0) + 1), .total = total};
}

} // namespace zendor::question_bank

#include "moc_question_pager.cpp"
