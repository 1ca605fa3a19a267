#pragma once

#include <QByteArrayView>
#include <QString>

namespace zendor {

// The body as it may be logged, read from its first 16 KiB alone, so its size costs nothing:
// JSON without its spacing and with every value under a key that carries secrets masked, up to
// where the cut or the first thing that is not JSON stops it; other text (an error page) as it
// is. When less than the whole body is shown, the line ends with the body's size in bytes.
QString loggableBody(QByteArrayView body);

} // namespace zendor
