/*
 * Puts a flat header button above an indented body. A tap only calls the owner's function;
 * opening, activating and refilling the step are left to the owner through setOpen, setActive and
 * clearBody.
 */
#include "features/offline_exam/presentation/exam_step_section.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace zendor {

ExamStepSection::ExamStepSection(int number, const QString& title, std::function<void()> onHeaderTapped,
                                 QWidget* parent)
    : QWidget(parent), number_(number), title_(title)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new QPushButton(this);
    header_->setFlat(true);
    header_->setAccessibleName(title);
    header_->setStyleSheet(QStringLiteral("text-align: right; padding: 6px;"));
    connect(header_, &QPushButton::clicked, this, [onHeaderTapped = std::move(onHeaderTapped)] {
        if (onHeaderTapped)
            onHeaderTapped();
    });
    column->addWidget(header_);
    body_ = new QWidget(this);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(32, 0, 0, 8);
    bodyLayout_->setSpacing(4);
    column->addWidget(body_);
    showHeader();
}

void ExamStepSection::setOpen(bool open)
{
    body_->setVisible(open);
}

bool ExamStepSection::isOpen() const
{
    // Uses isHidden because isVisible would also be false for an open step whose window or parent
    // is not shown yet.
    return !body_->isHidden();
}

void ExamStepSection::setActive(bool active)
{
    active_ = active;
    showHeader();
}

void ExamStepSection::clearBody()
{
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        // takeAt hands over the layout item but not its widget. The widget is deleted later, so
        // clearing is possible from within a signal of one of the rows.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

// An active step (its choice made) has a bold header.
void ExamStepSection::showHeader()
{
    // The title is inserted last, so a "%1" inside it is not replaced. Number 2 and title "Major"
    // give "2  Major".
    header_->setText(QStringLiteral("%1  %2").arg(number_).arg(title_));
    QFont font = header_->font();
    font.setBold(active_);
    header_->setFont(font);
}

} // namespace zendor
