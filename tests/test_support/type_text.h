#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace zendor::test {

// Typed as a keyboard would, one character at a time, any script: QTest's own typing knows
// only the ASCII keys.
inline void typeText(QWidget& target, const QString& text)
{
    for (const QChar key : text)
        QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, QString(key), Qt::NoModifier);
}

} // namespace zendor::test
