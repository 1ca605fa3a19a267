/*
 * Makes an empty scroll area and applies the options to it; without a parent, the caller owns it.
 */
#include "core/widget/scroll_body.h"

#include <QScrollArea>

namespace zendor {

QScrollArea* buildScrollBody(const ScrollBodyOptions& options, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    if (!options.objectName.isEmpty())
        scroll->setObjectName(options.objectName);
    // Lets the area resize its widget to fit the viewport; otherwise the widget would keep its own
    // size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    if (options.sideways == SidewaysScroll::off)
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (options.seeThrough)
        scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace zendor
