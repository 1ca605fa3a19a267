/*
 * Makes a widget that lets the mouse through and that layouts cannot stretch.
 */
#include "core/widget/empty_box.h"

namespace zendor {

EmptyBox::EmptyBox(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace zendor

#include "moc_empty_box.cpp"
