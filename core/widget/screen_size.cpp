#include "core/widget/screen_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <optional>

namespace zendor {

namespace {

// The window the application is shown in: the first top-level one; where the runner hosts the
// view in a native window of its own (Windows), the largest shown window inside it.
const QWindow* theView()
{
    const QList<QWindow*> topLevel = QGuiApplication::topLevelWindows();
    if (!topLevel.isEmpty())
        return topLevel.first();
    const QWindow* largest = nullptr;
    for (const QWindow* window : QGuiApplication::allWindows()) {
        const auto area = [](const QWindow* w) { return w->width() * w->height(); };
        if (window->isVisible() && (!largest || area(window) > area(largest)))
            largest = window;
    }
    return largest;
}

} // namespace

const ScreenSize::Metrics& ScreenSize::metrics()
{
    // Fixed once the view exists; asked earlier, the screen stands in without being kept.
    static std::optional<Metrics> ofTheView;
    static Metrics ofTheScreen;
    if (ofTheView)
        return *ofTheView;
    if (const QWindow* view = theView()) {
        Metrics m;
        m.devicePixelRatio = view->devicePixelRatio();
        // Physical size over the ratio: the logical size.
        const QSizeF physical = QSizeF(view->size()) * m.devicePixelRatio;
        m.size = physical / m.devicePixelRatio;
        ofTheView = m;
        return *ofTheView;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        ofTheScreen.devicePixelRatio = screen->devicePixelRatio();
        ofTheScreen.size = screen->size();
    }
    return ofTheScreen;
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
