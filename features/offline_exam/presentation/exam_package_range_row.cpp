/*
 * Shows one package with a tick, a mode switch and number fields, and keeps them in step with the
 * settings map its inputs read. A typed text waits in its field's debouncer, is normalised against
 * the question count, then goes back into the fields and out through the callbacks. The inputs'
 * tick and the stored settings decide what is shown: applyInputs reads the map afresh, settles
 * random_ and ends in showMode. The writing_ flag separates the row's own writes from typing, so
 * that filling a field schedules no normalisation.
 */
#include "features/offline_exam/presentation/exam_package_range_row.h"

#include "core/widget/app_text_field.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/offline_exam/presentation/exam_row_parts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zendor::offline_exam {
namespace {

// Gives nullopt alike for no map, a missing key and a key stored without a value, so callers need
// only one fallback.
std::optional<QString> valueOf(const ExamSettings* settings, const QString& key)
{
    if (!settings)
        return std::nullopt;
    const auto found = settings->find(key);
    return found == settings->end() ? std::nullopt : found->second;
}

} // namespace

ExamPackageRangeRow::ExamPackageRangeRow(ExamPackageRowInputs inputs, ExamPackageRowCallbacks callbacks,
                                         WidgetClock& clock, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), callbacks_(std::move(callbacks))
{
    // Nothing is connected to the owner except through the callbacks, and the widgets built here
    // belong to the row through their Qt parents.
    setObjectName(QStringLiteral("examPackageRangeRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::px16, Spacing::none, Spacing::none, Spacing::none);
    column->setSpacing(Spacing::px8);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(Spacing::noMargins);
    check_ = exam_row::boldCheckBox(header);
    connect(check_, &QCheckBox::toggled, this, [this](bool ticked) {
        if (callbacks_.tickedChanged)
            callbacks_.tickedChanged(ticked);
    });
    headerRow->addWidget(check_, 1);
    // The mode label and its switch share one widget so that showMode can hide both at once for an
    // unticked package.
    modeLine_ = new QWidget(header);
    auto* modeRow = new QHBoxLayout(modeLine_);
    modeRow->setContentsMargins(Spacing::noMargins);
    modeLabel_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return s.px14; }, modeLine_);
    switch_ = new QCheckBox(modeLine_);
    // Only a toggle by the user or by a direct setChecked gets here, because showMode blocks the
    // switch's signals while it sets it.
    connect(switch_, &QCheckBox::toggled, this, [this](bool on) { setRandom(on); });
    modeRow->addWidget(modeLabel_);
    modeRow->addWidget(switch_);
    headerRow->addWidget(modeLine_);
    column->addWidget(header);

    rangeLine_ = new QWidget(this);
    auto* rangeRow = new QHBoxLayout(rangeLine_);
    rangeRow->setContentsMargins(Spacing::noMargins);
    // The handler captures the field type by value and looks the field up when it runs; the
    // by-reference captures of makeField itself are used only during construction. The typed text
    // is ignored, since normalise reads the editor again after the delay.
    const auto makeField = [&](Field& field, TextFieldType type, const QString& label) {
        field.debounce = std::make_unique<Debouncer>(fieldDelay, clock);
        field.editor =
            exam_row::numberField(label, exam_row::questionCountIcon(), rangeLine_, [this, type](const QString&) {
                if (!writing_)
                    entryOf(type).debounce->debounce([this, type] { normalise(type); });
            });
        rangeRow->addWidget(field.editor, 1);
    };
    makeField(from_, TextFieldType::from, exam_row::texts::from);
    makeField(to_, TextFieldType::to, exam_row::texts::to);
    makeField(total_, TextFieldType::total, exam_row::texts::total);
    column->addWidget(rangeLine_);

    // Quietly: the first texts are not typing and must not schedule normalisations.
    writeFields({QStringLiteral("1"), countText(QString()), countText(QString())});
    // A ticked row reports its field texts from here, so callbacks can run before the constructor
    // has returned.
    applyInputs();
}

ExamPackageRangeRow::Field& ExamPackageRangeRow::entryOf(TextFieldType type)
{
    return type == TextFieldType::from ? from_ : type == TextFieldType::to ? to_ : total_;
}

AppTextField* ExamPackageRangeRow::field(TextFieldType type) const
{
    return type == TextFieldType::from ? from_.editor : type == TextFieldType::to ? to_.editor : total_.editor;
}

// With a count of 40 this gives "40"; without a count it gives the fallback, which is empty or "1"
// depending on the caller.
QString ExamPackageRangeRow::countText(const QString& otherwise) const
{
    return inputs_.count ? QString::number(*inputs_.count) : otherwise;
}

void ExamPackageRangeRow::setInputs(ExamPackageRowInputs inputs)
{
    inputs_ = std::move(inputs);
    applyInputs();
}

// Runs after each change of inputs or mode. While the package is ticked it also reports the shown
// texts through the callbacks, so it is not a mere repaint.
void ExamPackageRangeRow::applyInputs()
{
    const ExamSettings* settings = inputs_.settings ? inputs_.settings() : nullptr;
    if (settings) {
        const std::optional<QString> from = valueOf(settings, exam_setting::from);
        const std::optional<QString> to = valueOf(settings, exam_setting::to);
        const std::optional<QString> total = valueOf(settings, exam_setting::total);
        // Missing values fall back to the whole package. With a count of 40 and only a total of
        // "10" stored, the fields become "1", "40" and "10", and the test below turns random mode
        // on.
        writeFields({from.value_or(QStringLiteral("1")), to.value_or(countText(QString())),
                     total.value_or(countText(QString()))});
        // A total without a range marks a random draw. Stored settings can only switch the mode on
        // here; they never switch it off.
        if (!from && !to && total)
            random_ = true;
    }
    // Unticking forgets random mode, so a later tick starts in sequence unless the stored settings
    // say otherwise.
    if (!inputs_.ticked)
        random_ = false;
    if (inputs_.ticked) {
        // The total is reported in both modes, the range only in sequential mode, so a random
        // package does not get its range back.
        call(TextFieldType::total, total_.editor->text());
        if (!random_) {
            call(TextFieldType::from, from_.editor->text());
            call(TextFieldType::to, to_.editor->text());
        }
        // The pointer is only tested for null at this point, as the callbacks above may have
        // changed the map it came from. Without a question count the fields show "1", "1" and "1".
        if (!settings)
            writeFields({QStringLiteral("1"), countText(QStringLiteral("1")), countText(QStringLiteral("1"))});
    }
    showMode();
}

void ExamPackageRangeRow::showMode()
{
    // Setting the tick from the inputs must not come back as tickedChanged. The blocker lasts to
    // the end of the method.
    const QSignalBlocker blockTick(check_);
    check_->setChecked(inputs_.ticked);
    const QString title = exam_row::texts::packageName + inputs_.title.value_or(QString());
    check_->setText(title);
    check_->setAccessibleName(title);
    // Without this blocker setChecked could enter setRandom, which runs applyInputs and lands here
    // again.
    const QSignalBlocker blockSwitch(switch_);
    switch_->setChecked(random_);
    const QString mode = random_ ? exam_row::texts::random : exam_row::texts::sequential;
    modeLabel_->setText(mode);
    switch_->setAccessibleName(mode);
    modeLine_->setVisible(inputs_.ticked);
    rangeLine_->setVisible(inputs_.ticked);
    // The range and the total exclude each other: sequential mode shows from and to, random mode
    // shows only the total.
    from_.editor->setVisible(!random_);
    to_.editor->setVisible(!random_);
    total_.editor->setVisible(random_);
}

void ExamPackageRangeRow::setRandom(bool random)
{
    // Random mode reports empty texts for the range, which are values and not nullopt. Sequential
    // mode reports the range still held by the editors; if the map kept only a total, applyInputs
    // would turn random mode on again.
    if (random) {
        call(TextFieldType::from, QString());
        call(TextFieldType::to, QString());
    } else {
        call(TextFieldType::from, from_.editor->text());
        call(TextFieldType::to, to_.editor->text());
    }
    // Set before applyInputs, which uses it to decide whether the range is reported and which
    // fields show.
    random_ = random;
    applyInputs();
}

void ExamPackageRangeRow::normalise(TextFieldType type)
{
    // The result depends on all three texts, the question count and the mode, so one edited field
    // can change others. No result means nothing to write or report.
    const std::optional<PackageRangeUpdate> update =
        normalisePackageRangeField(fieldTexts(), type, field(type)->text(), inputs_.count, random_);
    if (!update)
        return;
    // The fields are written before the calls, because a callback that leads to setInputs makes
    // the row report whatever the editors hold.
    writeFields(update->fields);
    for (const auto& [target, value] : update->calls)
        call(target, value);
}

// Runs waiting normalisations at once in the order from, to, total, so a later field is checked
// against texts the earlier ones have already corrected.
void ExamPackageRangeRow::settlePending()
{
    for (const TextFieldType type : {TextFieldType::from, TextFieldType::to, TextFieldType::total}) {
        Field& entry = entryOf(type);
        if (entry.debounce->isPending()) {
            // Cancelled first so that the same edit is not normalised a second time when the delay
            // ends.
            entry.debounce->cancel();
            normalise(type);
        }
    }
}

void ExamPackageRangeRow::call(TextFieldType type, const std::optional<QString>& value) const
{
    const auto& callback = type == TextFieldType::from ? callbacks_.fromChanged
                           : type == TextFieldType::to ? callbacks_.toChanged
                                                       : callbacks_.totalChanged;
    // A callback may be left unset, and calling an empty std::function would throw.
    if (callback)
        callback(value);
}

PackageRangeFields ExamPackageRangeRow::fieldTexts() const
{
    // The values are filled by position, so their order must match that of PackageRangeFields.
    return {from_.editor->text(), to_.editor->text(), total_.editor->text()};
}

void ExamPackageRangeRow::writeFields(const PackageRangeFields& fields)
{
    exam_row::writeQuietly(from_.editor, fields.from, writing_);
    exam_row::writeQuietly(to_.editor, fields.to, writing_);
    exam_row::writeQuietly(total_.editor, fields.total, writing_);
}

} // namespace zendor::offline_exam

#include "moc_exam_package_range_row.cpp"
