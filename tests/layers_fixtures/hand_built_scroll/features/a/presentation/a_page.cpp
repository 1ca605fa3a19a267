/*
 * Builds a resizable QScrollArea straight from Qt, owned by the page it is given.
 */
#include <QScrollArea>

QScrollArea* aPageBody(QWidget* page)
{
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    return scroll;
}
