#pragma once

#include "features/offline_exam/api/data/offline_exam_records.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <memory>
#include <optional>

namespace zendor {
struct AppColors;
} // namespace zendor

namespace zendor::offline_exam {

// How one option cell of an answer sheet row is filled.
enum class AnswerCellFill { neutral, correct, wrong, unansweredCorrect, choiceWithoutCorrect };

// The fill of option k (1..4) for the chosen answer a and the correct answer c; itemPresent
// tells a wrong choice from a choice whose correct answer is unavailable.
AnswerCellFill answerCellFill(int option, std::optional<qint64> answer, std::optional<qint64> correct,
                              bool itemPresent);
QColor answerCellColor(AnswerCellFill fill, const AppColors& colors);

struct AnswerSheetRowInputs {
    int number = 1;
    std::optional<qint64> answer;
    std::optional<QString> title;
    // Only its row's correct answer is read; none when that is unavailable.
    std::shared_ptr<OfflineExamItemModel> item;
    std::function<void()> onTap;
};

// The tappable bar of one answer sheet row: the number, then the cells of options 1 to 4.
class AnswerSheetBar : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr int kCornerRadius = 6;

    AnswerSheetBar(const AnswerSheetRowInputs& inputs, QWidget* parent = nullptr);

    AnswerCellFill fillOf(int option) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_;
    std::optional<qint64> answer_;
    std::optional<qint64> correct_;
    bool itemPresent_;
};

// One question of an answer sheet, its lesson's name above it when it heads the lesson.
class AnswerSheetRow : public QWidget {
    Q_OBJECT
public:
    explicit AnswerSheetRow(AnswerSheetRowInputs inputs, QWidget* parent = nullptr);

    AnswerSheetBar* bar() const { return bar_; }
    // None without a title.
    QWidget* titleLabel() const { return title_; }

private:
    AnswerSheetBar* bar_;
    QWidget* title_ = nullptr;
};

// The answer sheet's column heads: "شماره" and the letters of options 1 to 4.
QWidget* answerSheetHeader(QWidget* parent = nullptr);

} // namespace zendor::offline_exam
