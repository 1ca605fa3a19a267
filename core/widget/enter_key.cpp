#include "core/widget/enter_key.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace zendor {

void pressOnEnter(QAbstractButton& button, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        button.click();
        return;
    }
    event->ignore();
}

} // namespace zendor
