#pragma once

#include <QChar>
#include <QString>

namespace zendor {

// Left-to-right isolate: digit groups, brackets and dots keep their order inside a right-to-left
// line ("1.0.30 (30)" stays as it is instead of coming out as "(30) 1.0.30").
inline QString leftToRight(const QString& text)
{
    return text.isEmpty() ? text : QChar(0x2066) + text + QChar(0x2069);
}

} // namespace zendor
