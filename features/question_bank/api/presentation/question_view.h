#pragma once

#include "features/question_bank/api/presentation/option_values.h"
#include "features/question_bank/api/presentation/question_display.h"

#include "features/question_bank/api/domain/question_entity.h"

#include <QMargins>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace zendor {
class IconButton;
} // namespace zendor

namespace zendor::question_bank {

class QuestionOptionRow;

struct QuestionViewInputs {
    TestItemEntity item;
    // The chosen option's value; none when nothing is chosen.
    std::optional<qint64> groupValue;
    // The correct option's value, when the answer is shown.
    std::optional<qint64> correctAnswer;
    // Whether the answer explanation is shown; none: exactly when correctAnswer is given.
    // Shown without a correct answer, no option is marked right or wrong.
    std::optional<bool> answerShown;
    // Option values are the contents' ids (true) or the positions 1 to 4 (false).
    bool useOptionIds = false;
    std::function<void(qint64)> onAnswer;
    // When given, the favourite button is shown and calls it.
    std::function<void()> onFavorite;
    QMargins padding;
};

// One question in a vertically scrolling column: the question line (favourite, attachment,
// text), its picture, the four options, and when the answer is shown its explanation. The
// display settings are read at each build; a change of selection, shown answer or favourite
// of the same question is applied in place (updateInputs), so the scroll position and the
// pictures stay.
class QuestionView : public QWidget {
    Q_OBJECT
public:
    QuestionView(QuestionViewInputs inputs, QuestionViewServices services, QWidget* parent = nullptr);

    const QuestionViewInputs& inputs() const { return inputs_; }
    // The same question with another selection, shown answer or favourite flag.
    void updateInputs(QuestionViewInputs inputs);
    const QuestionDisplay& display() const { return display_; }
    bool answerShown() const;

    QuestionOptionRow* optionRow(int position) const;
    // None when absent.
    IconButton* favoriteButton() const;
    IconButton* attachmentButton() const;
    IconButton* answerAttachmentButton() const;
    QScrollArea* scrollArea() const { return scroll_; }

private:
    QWidget* questionLine(QWidget* parent);
    QWidget* optionBlock(int position, QWidget* parent);
    QWidget* answerBlock(QWidget* parent);
    void showAnswerSection(bool shown);
    void showFavorite();
    OptionSelection selection() const;
    IconButton* attachmentButtonFor(const QuestionContent& content, const QString& name, QWidget* parent);
    QWidget* textIn(const QString& text, QWidget* parent);

    QuestionViewInputs inputs_;
    QuestionViewServices services_;
    QuestionDisplay display_;
    QScrollArea* scroll_;
    QVBoxLayout* column_ = nullptr;
    std::array<QuestionOptionRow*, kOptionCount> rows_{};
    IconButton* favorite_ = nullptr;
    QWidget* answerSection_ = nullptr;
};

} // namespace zendor::question_bank
