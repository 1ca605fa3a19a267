#pragma once

#include <QPainterPath>
#include <QString>
#include <QStringView>

namespace zendor::svg {

struct ParsedPath {
    QPainterPath path;
    // Empty when the whole data was read; else what stopped it (the path holds what came before,
    // as SVG asks).
    QString error;
};

// The path data of an SVG <path d="...">: every command, absolute and relative (M L H V C S Q T
// A Z), arcs as cubic curves.
ParsedPath parsePathData(QStringView data);

// An SVG list of numbers ("1 2,3.5-4"); false when something else is in it.
bool parseNumberList(QStringView text, QList<qreal>& numbers);

} // namespace zendor::svg
