#pragma once

#include "features/question_bank/api/presentation/option_values.h"
#include "features/question_bank/api/presentation/question_display.h"

#include <QAbstractButton>

#include <functional>

class QVBoxLayout;

namespace zendor {
class SvgIcon;
class TextLabel;
} // namespace zendor

namespace zendor::question_bank {

// One option line: the radio mark, the label and the option's text, coloured by how the
// option stands (see optionAppearance). A click anywhere on the line, or Space while it has
// focus, sends its value; an option without a value sends nothing.
class QuestionOptionRow : public QAbstractButton {
    Q_OBJECT
public:
    struct Inputs {
        int position = 1;
        std::optional<QuestionContent> content;
        std::optional<qint64> value;
        OptionAppearance appearance;
        QuestionDisplay display;
        std::function<void(qint64)> onAnswer;
    };

    explicit QuestionOptionRow(Inputs inputs, QWidget* parent = nullptr);

    const OptionAppearance& appearance() const { return inputs_.appearance; }
    // Marks and colours the row anew in place (a tap or the shown answer).
    void setAppearance(const OptionAppearance& appearance);
    const SvgIcon* radioMark() const { return radio_; }
    const TextLabel* label() const { return label_; }
    const TextLabel* optionText() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void alignOptionText();
    void placeRadioMark();

    Inputs inputs_;
    SvgIcon* radio_;
    QVBoxLayout* markColumn_;
    TextLabel* label_;
    TextLabel* text_ = nullptr;
};

} // namespace zendor::question_bank
