/*
 * Shows the theme as a resting frame of an animation and, on a tap, plays a copy of it above the
 * window's contents. toggle() first lets the callback change the theme, then playOverlay() lays
 * the copy over the button and hides the button's own picture. finishOverlay() removes the copy
 * and brings the picture back in the current theme. The copy sits in one slot shared by the
 * buttons, so a new one replaces any other.
 */
#include "features/settings/presentation/theme_toggle_button.h"

#include "core/widget/lottie_view.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/settings/presentation/circular_reveal.h"

#include <QKeyEvent>

namespace zendor::settings {
namespace {

// The one overlay shared by every toggle button.
QPointer<LottieView>& overlaySlot()
{
    // The copy is a child of its window and may be destroyed with it; the QPointer then becomes
    // null by itself.
    static QPointer<LottieView> slot;
    return slot;
}

void clearOverlaySlot()
{
    delete overlaySlot().data();
}

QColor blend(const QColor& from, const QColor& to, double progress)
{
    // Black to white at 0.5 gives 127.5 per channel, rounded to 128. Alpha is not mixed, so the
    // result is opaque.
    const auto mix = [progress](int a, int b) { return qRound(a + (b - a) * progress); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

bool isDark(QWidget* widget)
{
    return appThemeOf(widget).mode() == ThemeMode::dark;
}

} // namespace

ThemeToggleButton::ThemeToggleButton(std::function<void()> onTap, WidgetClock& clock, QWidget* parent)
    : QAbstractButton(parent),
      onTap_(std::move(onTap)),
      picture_(new LottieView(kAnimationAsset, QSize(kSide, kSide), clock, this)),
      animation_(clock),
      clock_(clock)
{
    setObjectName(QStringLiteral("themeToggleButton"));
    setAccessibleName(QStringLiteral("تغییر پوسته"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSide, kSide);
    // Lets taps through to the button beneath, which would otherwise not get them.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->setGeometry(rect());
    picture_->load();
    showCurrentTheme();
    connect(this, &QAbstractButton::clicked, this, &ThemeToggleButton::toggle);
}

ThemeToggleButton::~ThemeToggleButton()
{
    // The slot may hold another button's copy, so only a button that is still animating clears it.
    if (animation_.isRunning())
        clearOverlaySlot();
}

LottieView* ThemeToggleButton::playingOverlay()
{
    return overlaySlot().data();
}

void ThemeToggleButton::toggle()
{
    // A tap during the animation is dropped, theme change included.
    if (animation_.isRunning())
        return;
    // Read before the callback, since the change reverses the answer.
    const bool towardsDark = !isDark(this);
    // First the change, so the page is taken in its old look with this picture in place.
    onTap_();
    playOverlay(towardsDark);
}

void ThemeToggleButton::playOverlay(bool towardsDark)
{
    clearOverlaySlot();
    auto* overlay = new LottieView(kAnimationAsset, QSize(kSide, kSide), clock_, window());
    overlay->setObjectName(QStringLiteral("themeToggleOverlay"));
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setGeometry(QRect(mapTo(window(), QPoint()), size()));
    overlay->load();
    overlaySlot() = overlay;
    // Slots run in the order they were connected. A reveal started by the callback connected
    // earlier, so after a later theme change this copy is raised last and stays on top.
    keepAboveThemeChanges(overlay);
    picture_->hide();

    // The animation plays backwards towards light: progress 0.25 shows the frame at 0.75, and 0.25
    // towards dark.
    const double from = towardsDark ? 0 : 1;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Holds the copy weakly, because the window or another button can delete it while this
    // animation still runs.
    const auto step = [overlay = QPointer<LottieView>(overlay), from, towardsDark, black, white](double progress) {
        if (!overlay)
            return;
        overlay->showProgress(from + (towardsDark ? progress : -progress));
        overlay->setTint(towardsDark ? blend(black, white, progress) : blend(white, black, progress));
    };
    // Sets the first frame and tint before the copy is shown, so it appears in the old theme's
    // look.
    step(0);
    overlay->show();
    overlay->raise();
    animation_.start(kDuration, QEasingCurve(QEasingCurve::Linear), step, [this] { finishOverlay(); });
}

void ThemeToggleButton::finishOverlay()
{
    // Needed when hideEvent() ends the animation early; otherwise it would run on without its
    // copy.
    animation_.stop();
    clearOverlaySlot();
    picture_->show();
    showCurrentTheme();
}

void ThemeToggleButton::showCurrentTheme()
{
    const bool dark = isDark(this);
    picture_->showProgress(dark ? 1 : 0);
    picture_->setTint(dark ? QColor(Qt::white) : QColor(Qt::black));
}

bool ThemeToggleButton::event(QEvent* event)
{
    // During the animation the picture is hidden, and finishOverlay() reads the theme anew anyway.
    if (event->type() == ThemeChangeEvent::eventType() && !animation_.isRunning())
        showCurrentTheme();
    return QAbstractButton::event(event);
}

void ThemeToggleButton::paintEvent(QPaintEvent*)
{
    // The picture child draws the button; the whole square takes the taps.
}

void ThemeToggleButton::hideEvent(QHideEvent* event)
{
    // Leaving the page mid-animation takes the copy away with it.
    if (animation_.isRunning())
        finishOverlay();
    QAbstractButton::hideEvent(event);
}

} // namespace zendor::settings

#include "moc_theme_toggle_button.cpp"
