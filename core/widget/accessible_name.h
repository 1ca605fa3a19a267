#pragma once

#include <QString>

namespace zendor {

// A control's name with the count its badge shows, as a screen reader says both ("سبد خرید، 1").
inline QString nameWithCount(const QString& name, const QString& count)
{
    return name + QStringLiteral("، ") + count;
}

} // namespace zendor
