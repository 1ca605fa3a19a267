#pragma once

#include "core/base/model/immutable_map.h"
#include "core/widget/logo_background.h"
#include "features/question_bank/api/presentation/question_pager.h"
#include "features/question_bank/api/presentation/question_view.h"

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace zendor {
class WidgetClock;
} // namespace zendor

namespace zendor::question_bank {

class JumpToQuestionDialog;
class QuestionNavigationBar;

struct QuestionPlayerParts {
    QuestionViewServices services;
    WidgetClock& clock;
    // Above the questions, two thirds wide (an exam's clock); none: the questions start at the top.
    QWidget* header = nullptr;
};

// The question player every question page is: on the logo background, the optional header, the
// pager and below it the navigation bar, whose counter opens the jump sheet. The page gives it
// its state: the questions with the inputs of each (showQuestions, on every state that may
// change them) and the place for the bar (showBar).
class QuestionPlayer : public LogoBackground {
    Q_OBJECT
public:
    static constexpr int kSidePadding = 24;

    explicit QuestionPlayer(QuestionPlayerParts parts, QWidget* parent = nullptr);
    ~QuestionPlayer() override;

    QuestionPager* pager() const { return pager_; }
    // None before the first showBar and after removeBar.
    QuestionNavigationBar* navigationBar() const { return bar_; }
    JumpToQuestionDialog& jumpDialog() const { return *jump_; }

    // Another list builds its pages anew; the same list updates the built pages in place, so a
    // slide under way, the scroll position and the pictures stay. Shows the pager in place of a
    // stand-in.
    void showQuestions(QuestionList list, QuestionPager::QuestionInputs inputs);
    // Builds every page again from the last inputs: the display settings are read at a build.
    void redraw();
    // A loaded list's place other than the pager's is reached without sliding.
    void followPlace(std::optional<qint64> index);

    // The bar for the state's place and length (see QuestionPager::barCounts), built anew.
    void showBar(std::optional<qint64> index, std::optional<qint64> count);
    void removeBar();

    // A widget shown in the pager's place (loading, a failure) until showQuestions.
    void addStandIn(QWidget* standIn);
    void showStandIn(QWidget* standIn);

signals:
    void pageChanged(int index);

private:
    const QuestionViewServices services_;
    QStackedLayout* body_;
    QuestionPager* pager_;
    QVBoxLayout* barHolder_;
    QuestionNavigationBar* bar_ = nullptr;
    std::unique_ptr<JumpToQuestionDialog> jump_;
};

// What a review shows of the question its state is on; the other questions show none of it.
struct ReviewedAnswer {
    int index = 0;
    std::optional<qint64> chosen;
    std::optional<qint64> correct;
    bool shown = false;
};

// The reviewed answer of a review's state (its question number, chosen and correct option).
template <typename State>
ReviewedAnswer reviewedAnswerOf(const State& state)
{
    return {.index = static_cast<int>(state.questionNumber.value_or(0)),
            .chosen = state.answer,
            .correct = state.correctAnswer,
            .shown = state.answerShown};
}

// A question of a review (option ids): the answer only on the state's question; the star when
// onFavorite is given.
QuestionViewInputs reviewQuestionInputs(const TestItemEntity& item, int index, const ReviewedAnswer& answer,
                                        std::function<void(qint64)> onAnswer, std::function<void()> onFavorite = {});

// A question of an exam: its own chosen option out of the answers by question id, never the answer.
QuestionViewInputs examQuestionInputs(const TestItemEntity& item, const model::ImmutableMap<qint64, qint64>& answers,
                                      bool useOptionIds, std::function<void(qint64)> onAnswer);

} // namespace zendor::question_bank
