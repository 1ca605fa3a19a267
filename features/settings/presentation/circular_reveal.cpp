/*
 * Covers the restyled page with a picture of its old look and uncovers it through a moving circle.
 * start() has the picture grabbed, the animation feeds progress_ and asks for a repaint, and
 * paintEvent() clips the picture by the radius that follows from it. The end of the animation and
 * the hiding of the page both lead to finish(), which lets go of the page and deletes the overlay.
 */
#include "features/settings/presentation/circular_reveal.h"

#include "core/widget/theme/app_theme_provider.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zendor::settings {

CircularReveal* CircularReveal::start(QWidget& page, bool towardsDark, WidgetClock& clock)
{
    // Deleted at once, not later, so over() cannot find the old reveal once the new one exists.
    if (CircularReveal* running = over(page))
        delete running;
    return new CircularReveal(page, towardsDark, clock);
}

CircularReveal* CircularReveal::over(const QWidget& page)
{
    // Reveals are children of the window, which may hold those of several pages, so page_ tells
    // them apart.
    for (auto* reveal : page.window()->findChildren<CircularReveal*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (reveal->page_ == &page)
            return reveal;
    }
    return nullptr;
}

CircularReveal::CircularReveal(QWidget& page, bool towardsDark, WidgetClock& clock)
    : QWidget(page.window()), page_(&page), before_(page.grab()), towardsDark_(towardsDark), animation_(clock)
{
    setObjectName(QStringLiteral("circularReveal"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect(page.mapTo(page.window(), QPoint()), page.size()));
    page.installEventFilter(this);
    connect(&page, &QObject::destroyed, this, &QObject::deleteLater);
    keepAboveThemeChanges(this);
    show();
    raise();
    animation_.start(
        kDuration, QEasingCurve(QEasingCurve::Linear),
        [this](double progress) {
            progress_ = progress;
            update();
        },
        [this] { finish(); });
}

void CircularReveal::finish()
{
    if (page_)
        page_->removeEventFilter(this);
    // Cleared because the object lives on until deleteLater takes effect; over() passes it by from
    // here on.
    page_ = nullptr;
    hide();
    deleteLater();
}

double CircularReveal::maxRadius() const
{
    // A page of 400 by 800 gives 1200, while its diagonal is only about 894.
    return 1.5 * std::max(width(), height());
}

double CircularReveal::radius() const
{
    // With a largest radius of 1200, progress 0.25 gives 300 towards dark and 900 towards light.
    return (towardsDark_ ? progress_ : 1.0 - progress_) * maxRadius();
}

void CircularReveal::paintEvent(QPaintEvent*)
{
    QPainterPath circle;
    circle.addEllipse(kCentre, radius(), radius());
    QPainterPath kept = circle;
    if (towardsDark_) {
        QPainterPath whole;
        whole.addRect(rect());
        kept = whole.subtracted(circle);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(kept);
    painter.drawPixmap(0, 0, before_);
}

bool CircularReveal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page_ && event->type() == QEvent::Hide)
        finish();
    return QWidget::eventFilter(watched, event);
}

void keepAboveThemeChanges(QWidget* overlay)
{
    QObject::connect(&AppThemeProvider::instance(), &AppThemeProvider::themeChanged, overlay,
                     [overlay] { overlay->raise(); });
}

} // namespace zendor::settings

#include "moc_circular_reveal.cpp"
