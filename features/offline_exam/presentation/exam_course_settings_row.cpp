/*
 * Shows one course of the exam builder: a tick box, a coefficient field and a field for how many
 * random questions to take. Inputs come from the page through setInputs and are applied to the
 * widgets at once; what the user enters goes back through the callbacks, the two numbers after a
 * pause and normalisation. Each field has its own debouncer, and settlePending ends both pauses
 * early when the exam is about to start.
 */
#include "features/offline_exam/presentation/exam_course_settings_row.h"

#include "core/widget/app_text_field.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/domain/exam_field_normalisation.h"
#include "features/offline_exam/presentation/exam_row_parts.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace zendor::offline_exam {

ExamCourseSettingsRow::ExamCourseSettingsRow(ExamCourseRowInputs inputs, ExamCourseRowCallbacks callbacks,
                                             WidgetClock& clock, QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      callbacks_(std::move(callbacks)),
      coefficientDebounce_(Debouncer::shortDelay, clock),
      randomCountDebounce_(randomCountDelay, clock)
{
    setObjectName(QStringLiteral("examCourseSettingsRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::px8);

    check_ = exam_row::boldCheckBox(this);
    connect(check_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (callbacks_.tickedChanged)
            callbacks_.tickedChanged(ticked);
    });
    column->addWidget(check_);

    coefficient_ = exam_row::numberField(
        exam_row::texts::coefficient, QStringLiteral("assets/images/ic_coefficient.svg"), this, [this](const QString&) {
            if (!writing_)
                coefficientDebounce_.debounce([this] { normaliseCoefficient(); });
        });
    column->addWidget(coefficient_);

    randomCount_ =
        exam_row::numberField(randomCountLabel(), exam_row::questionCountIcon(), this, [this](const QString&) {
            if (!writing_)
                randomCountDebounce_.debounce([this] { normaliseRandomCount(); });
        });
    column->addWidget(randomCount_);
    // Comes last, since it writes to all three widgets and may already report a random count
    // through the callbacks.
    applyInputs();
}

void ExamCourseSettingsRow::setInputs(ExamCourseRowInputs inputs)
{
    inputs_ = std::move(inputs);
    applyInputs();
}

QString ExamCourseSettingsRow::randomCountLabel() const
{
    QString label = exam_row::texts::randomCount;
    // With a count of 40 the label ends in "(1 تا 40)"; with the count unknown no range is shown.
    if (inputs_.count)
        label += QStringLiteral("(1 تا ") + QString::number(*inputs_.count) + QLatin1Char(')');
    return label;
}

void ExamCourseSettingsRow::applyInputs()
{
    // The tick set here comes from the page, so toggled is blocked; otherwise it would be reported
    // back as the user's own.
    const QSignalBlocker blockTick(check_);
    check_->setChecked(inputs_.ticked);
    check_->setText(inputs_.title.value_or(QString()));
    check_->setAccessibleName(inputs_.title.value_or(QString()));
    exam_row::setFieldLabel(randomCount_, randomCountLabel());

    // A field about to be hidden loses its text and its waiting pause, so nothing stale is
    // reported later or reappears when the field is shown again.
    if (!inputs_.ticked) {
        randomCountDebounce_.cancel();
        exam_row::writeQuietly(randomCount_, QString(), writing_);
    }
    if (!inputs_.coefficientsShown) {
        coefficientDebounce_.cancel();
        exam_row::writeQuietly(coefficient_, QString(), writing_);
    }
    coefficient_->setVisible(inputs_.coefficientsShown);
    randomCount_->setVisible(inputs_.ticked);
    // Runs on each new set of inputs, so a ticked course with an empty field reports its count as
    // soon as that becomes known.
    if (inputs_.ticked)
        reportRandomCount();
}

// An empty field stands for every question of the course; with the count unknown
// nothing is stored yet.
void ExamCourseSettingsRow::reportRandomCount()
{
    // For a count of 40, an empty or blank field reports "40", while a typed "12" is reported as
    // it stands.
    const QString typed = randomCount_->text();
    if (!callbacks_.randomCountChanged)
        return;
    if (!typed.trimmed().isEmpty())
        callbacks_.randomCountChanged(typed);
    else if (inputs_.count)
        callbacks_.randomCountChanged(QString::number(*inputs_.count));
}

void ExamCourseSettingsRow::normaliseCoefficient()
{
    const QString value = offline_exam::normaliseCoefficient(coefficient_->text());
    exam_row::writeQuietly(coefficient_, value, writing_);
    if (callbacks_.coefficientChanged)
        callbacks_.coefficientChanged(value);
}

void ExamCourseSettingsRow::normaliseRandomCount()
{
    // An emptied field is left empty instead of being filled with a number; only the full count is
    // reported.
    if (randomCount_->text().isEmpty()) {
        reportRandomCount();
        return;
    }
    const QString value = offline_exam::normaliseRandomCount(randomCount_->text(), inputs_.count);
    exam_row::writeQuietly(randomCount_, value, writing_);
    if (callbacks_.randomCountChanged)
        callbacks_.randomCountChanged(value);
}

// Brings forward just the fields whose pause is running, so untouched values are not reported
// again. Cancelling first keeps the pause from firing later.
void ExamCourseSettingsRow::settlePending()
{
    if (coefficientDebounce_.isPending()) {
        coefficientDebounce_.cancel();
        normaliseCoefficient();
    }
    if (randomCountDebounce_.isPending()) {
        randomCountDebounce_.cancel();
        normaliseRandomCount();
    }
}

} // namespace zendor::offline_exam

#include "moc_exam_course_settings_row.cpp"
