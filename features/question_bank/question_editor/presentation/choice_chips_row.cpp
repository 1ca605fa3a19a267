/*
 * Shows the four answer options as checkable buttons and keeps at most one of them checked. A
 * click and a call from outside both go through setSelected, while the callback is run by clicks
 * alone.
 */
#include "features/question_bank/question_editor/presentation/choice_chips_row.h"

#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/question_editor/presentation/question_editor_texts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zendor::question_bank {

ChoiceChipsRow::ChoiceChipsRow(std::function<void(qint64)> onSelected, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::noMargins);
    for (int i = 0; i < 4; ++i) {
        auto* chip = new QPushButton(question_editor_texts::optionLabels[i], this);
        chip->setCheckable(true);
        chip->setAccessibleName(question_editor_texts::correctOption + QLatin1Char(' ') +
                                question_editor_texts::optionLabels[i]);
        connect(chip, &QPushButton::clicked, this, [this, i, onSelected] {
            // The button has already toggled itself when clicked arrives, so the checks are set
            // again before the callback runs.
            setSelected(i + 1); // a second tap keeps the choice
            onSelected(i + 1);
        });
        chips_[std::size_t(i)] = chip;
        row->addWidget(chip);
    }
    row->addStretch(1);
}

void ChoiceChipsRow::setSelected(std::optional<qint64> selected)
{
    selected_ = selected;
    // Option 3 checks chips_[2]; an empty selection equals no number and unchecks all four.
    for (int i = 0; i < 4; ++i)
        chips_[std::size_t(i)]->setChecked(selected == i + 1);
}

} // namespace zendor::question_bank

#include "moc_choice_chips_row.cpp"
