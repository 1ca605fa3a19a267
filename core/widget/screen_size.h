#pragma once

#include <QSizeF>

namespace zendor {

// The metrics of the first display view, fixed once it exists; later resizes do not change them.
class ScreenSize {
public:
    static double devicePixelRatio();
    static QSizeF size();
    static double width();
    static double height();

private:
    struct Metrics {
        double devicePixelRatio = 1.0;
        QSizeF size;
    };
    static const Metrics& metrics();
};

} // namespace zendor
