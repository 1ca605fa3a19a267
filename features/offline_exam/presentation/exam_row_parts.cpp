/*
 * Builds the small widgets the builder's rows have in common and offers a way to fill a field
 * without it counting as typing.
 */
#include "features/offline_exam/presentation/exam_row_parts.h"

#include "core/widget/app_text_field.h"

#include <QCheckBox>

namespace zendor::offline_exam::exam_row {

QString questionCountIcon()
{
    return QStringLiteral("assets/images/ic_question_count.svg");
}

QCheckBox* boldCheckBox(QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    // The font is changed on a copy and set back, which keeps its family and size.
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}

AppTextField* numberField(const QString& label, const QString& iconAsset, QWidget* parent,
                          std::function<void(const QString&)> onChanged)
{
    AppTextFieldOptions options;
    options.keyboardType = KeyboardType::number;
    options.label = label;
    options.prefixIconAsset = iconAsset;
    options.onChanged = std::move(onChanged);
    auto* field = new AppTextField(options, parent);
    // The name goes on the inner editor, the widget that takes the focus; setFieldLabel changes
    // both together so they stay equal.
    field->editor()->setAccessibleName(label);
    return field;
}

void setFieldLabel(AppTextField* field, const QString& label)
{
    field->setLabel(label);
    field->editor()->setAccessibleName(label);
}

// The flag belongs to the calling row, whose change handler checks it while setText runs. It ends
// as false whatever it was before, so such writes must not be nested.
void writeQuietly(AppTextField* field, const QString& text, bool& writing)
{
    writing = true;
    field->setText(text);
    writing = false;
}

} // namespace zendor::offline_exam::exam_row
