#include "core/widget/screen_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace zendor {

const ScreenSize::Metrics& ScreenSize::metrics()
{
    static const Metrics value = [] {
        Metrics m;
        const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
        if (!windows.isEmpty()) {
            const QWindow* view = windows.first();
            m.devicePixelRatio = view->devicePixelRatio();
            // Physical size over the ratio: the logical size.
            const QSizeF physical = QSizeF(view->size()) * m.devicePixelRatio;
            m.size = physical / m.devicePixelRatio;
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            m.devicePixelRatio = screen->devicePixelRatio();
            m.size = screen->size();
        }
        return m;
    }();
    return value;
}

double ScreenSize::devicePixelRatio()
{
    return metrics().devicePixelRatio;
}
QSizeF ScreenSize::size()
{
    return metrics().size;
}
double ScreenSize::width()
{
    return metrics().size.width();
}
double ScreenSize::height()
{
    return metrics().size.height();
}

} // namespace zendor
