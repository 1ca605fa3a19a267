/*
 * Builds small display widgets and returns plain pointers; Qt's parent owns them, so a null parent
 * leaves deletion to the caller.
 */
#include "features/offline_exam/presentation/result_parts.h"

#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"

#include <QVBoxLayout>

namespace zendor::offline_exam {

QWidget* iconOverText(const QString& asset, QWidget* text, QSize iconSize, QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(Spacing::noMargins);
    layout->setSpacing(Spacing::px4);
    layout->addWidget(new SvgIcon(
                          asset, [](const AppColors& c) { return c.text; }, iconSize, column),
                      0, Qt::AlignHCenter);
    // Adding text to the layout makes column its parent, so it is deleted together with the
    // column.
    layout->addWidget(text, 0, Qt::AlignHCenter);
    return column;
}

TextLabel* leftToRightLabel(const QString& text, QWidget* parent)
{
    auto* label = new TextLabel(
        text, [](const AppTextStyles& s) { return s.px13; }, parent);
    // An explicit direction stops the label from inheriting its parent's.
    label->setLayoutDirection(Qt::LeftToRight);
    return label;
}

} // namespace zendor::offline_exam
