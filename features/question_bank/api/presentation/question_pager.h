#pragma once

#include "core/widget/page_view.h"
#include "features/question_bank/api/presentation/question_view.h"

#include <QWidget>

#include <optional>

namespace zendor::question_bank {

// What the navigation bar shows for a page's state.
struct QuestionBarCounts {
    int current = 1;
    int total = 1;

    friend bool operator==(const QuestionBarCounts&, const QuestionBarCounts&) = default;
};

// The list a page shows: its identity (the shared vector) and length. sameQuestions: a copy of
// the shown list where only flags changed (a favourite), so the built pages stay.
struct QuestionList {
    const void* identity = nullptr;
    int count = 0;
    bool sameQuestions = false;
};

// The way every question page moves through its list, in one widget: one page per item, built
// on demand by the page's builder (only the current page and its neighbours stay alive), every
// page change reported once by pageChanged, whether by swipe, previous/next or a jump.
class QuestionPager : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kStepDuration{400};

    explicit QuestionPager(WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    // count 0 while there is no list. Every built page is rebuilt, on demand.
    void setItems(int count, PageView::PageBuilder builder);

    // The inputs of the question at an index as the page's state has them now.
    using QuestionInputs = std::function<QuestionViewInputs(int index)>;
    // One QuestionView per question. Another list builds its pages anew, on demand; the same
    // list gives every built page its current inputs in place, so a slide under way, the scroll
    // position and the decoded pictures stay.
    void showQuestions(QuestionList list, QuestionInputs inputs, QuestionViewServices services);
    // Builds the shown questions' pages anew, on demand, from the last inputs.
    void rebuildQuestions();
    // The built page at index when it is a question (null otherwise).
    QuestionView* questionView(int index) const;

    int count() const { return pages_->count(); }
    int currentPage() const { return pages_->currentPage(); }
    PageView* pageView() const { return pages_; }

    // One page back or on in 400 ms (ease-in-out); at the first page previous stays.
    void previous();
    void next();
    // To the typed question number n: index n − 1 limited to the list, without animation.
    // Returns that index.
    int jumpToNumber(int number);

    static int jumpIndex(int number, int count);
    // current = min(total, index + 1) with index 0 when the state has none; total = the
    // number of questions, or 1 while there is no list.
    static QuestionBarCounts barCounts(std::optional<int> currentIndex, std::optional<int> questionCount);

signals:
    void pageChanged(int index);

private:
    void stepBy(int delta);
    void buildQuestions(int count);

    PageView* pages_;
    std::optional<QuestionList> shownList_;
    QuestionInputs inputs_;
    std::optional<QuestionViewServices> services_;
};

} // namespace zendor::question_bank
