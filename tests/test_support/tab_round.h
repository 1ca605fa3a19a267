#pragma once

#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

namespace zendor::test {

// Presses Tab (with the modifiers) on whatever has the focus until the focus comes back to a
// widget it passed; everything it passed through, the last one closing the round when the
// focus came back elsewhere than where it started.
inline QList<QWidget*> tabRound(Qt::KeyboardModifiers modifiers = {})
{
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (;;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (!now || visited.contains(now)) {
            if (now != visited.front())
                visited.append(now);
            return visited;
        }
        visited.append(now);
    }
}

} // namespace zendor::test
