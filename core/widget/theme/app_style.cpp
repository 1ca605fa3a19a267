/*
 * Passes drawing on to the base style but swallows the focus rectangle, so widgets that draw
 * theirs through this primitive show none; installAppStyle applies it to the whole application.
 */
#include "core/widget/theme/app_style.h"

#include <QApplication>

namespace zendor {

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base)
{
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void installAppStyle()
{
    QApplication::setStyle(new AppStyle); // the application owns its style
}

} // namespace zendor
