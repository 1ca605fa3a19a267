/*
 * Shows a message card near the bottom of a window, with a blurred shadow painted around it. show
 * builds the toast, hands it to the window's overlay host, places it, announces it and starts its
 * timer. A tap on the card and the timer both end in remove, which takes effect once. An event
 * filter on the window places the toast again whenever the window is resized.
 */
#include "core/widget/toast_overlay.h"

#include "core/widget/image_blur.h"
#include "core/widget/layout_height.h"
#include "core/widget/message_announcement.h"
#include "core/widget/overlay_host.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace zendor {
namespace {

// Room around the card for its shadow: blur 7, spread 5, offset 0 by 3.
constexpr int kShadowBlur = 7;
constexpr int kShadowSpread = 5;
constexpr int kShadowDy = 3;
// The shadow reaches furthest below the card, 7 + 5 + 3 = 15 pixels; the same room is kept on all
// four sides.
constexpr int kShadowRoom = kShadowBlur + kShadowSpread + kShadowDy;

} // namespace

ToastOverlay* ToastOverlay::show(QWidget* context, const QString& message, WidgetClock& clock, ToastTone tone)
{
    OverlayHost& host = OverlayHost::of(context);
    auto* toast = new ToastOverlay(message, tone, host.window());
    host.addFloating(toast);
    toast->placeInWindow();
    announceMessage(*toast, message);
    // The guard turns null when the toast is destroyed, so a late timer call does nothing.
    QPointer<ToastOverlay> guard(toast);
    toast->timer_ = clock.startOneShot(kDuration, [guard] {
        if (guard)
            guard->remove();
    });
    return toast;
}

ToastOverlay::ToastOverlay(const QString& message, ToastTone tone, QWidget* window)
    : QWidget(window),
      message_(message),
      tone_(tone),
      label_(new TextLabel(
          message, [](const AppTextStyles& s) { return withDanaFont(s.px15); }, this))
{
    setObjectName(QStringLiteral("toast"));
    // White reads on the danger colour in both themes.
    if (tone_ == ToastTone::danger)
        label_->setColor([](const AppColors&) { return QColor(Qt::white); });
    else
        label_->setColor([](const AppColors& c) { return c.foreground; });
    label_->setWordWrap(true);
    // Taps on the text must reach the toast itself, which handles the release.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kShadowRoom + Spacing::px24, kShadowRoom + Spacing::px12, kShadowRoom + Spacing::px24,
                               kShadowRoom + Spacing::px12);
    layout->addWidget(label_);
    window->installEventFilter(this);
}

QRect ToastOverlay::cardRect() const
{
    return rect().adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
}

void ToastOverlay::remove()
{
    if (removed_)
        return;
    // Set before the signal, so a handler that calls remove again returns at once.
    removed_ = true;
    timer_.reset();
    hide();
    emit removed();
    // Deferred because remove may be running inside the toast's own mouse handler.
    deleteLater();
}

void ToastOverlay::placeInWindow()
{
    const QWidget* window = parentWidget();
    // The widget is larger than the card by the shadow room, so the gaps are measured to the card.
    // In a window 400 wide, the width is 400 - 32 + 30 = 398 and x is 1, which puts the card from
    // 16 to 384.
    const int width = window->width() - 2 * kEdgeGap + 2 * kShadowRoom;
    const int height = layoutHeightFor(layout(), width);
    setGeometry(kEdgeGap - kShadowRoom, window->height() - kEdgeGap - height + kShadowRoom, width, height);
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeInWindow();
    return QWidget::eventFilter(watched, event);
}

void ToastOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    // The shadow's margin belongs to the widget but does not count as a tap.
    if (cardRect().contains(event->position().toPoint()))
        remove();
}

void ToastOverlay::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QImage shadow(size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the blur reads the image.
        QPainter shadowPainter(&shadow);
        shadowPainter.setRenderHint(QPainter::Antialiasing);
        QColor grey(0x9E, 0x9E, 0x9E);
        grey.setAlphaF(0.5);
        shadowPainter.setPen(Qt::NoPen);
        shadowPainter.setBrush(grey);
        const QRect spread =
            cardRect().adjusted(-kShadowSpread, -kShadowSpread, kShadowSpread, kShadowSpread).translated(0, kShadowDy);
        shadowPainter.drawRoundedRect(spread, kRadius + kShadowSpread, kRadius + kShadowSpread);
    }
    painter.drawImage(0, 0, gaussianBlur(shadow, kShadowBlur / 2.0));

    painter.setPen(Qt::NoPen);
    painter.setBrush(tone_ == ToastTone::danger ? colors.danger : colors.primary);
    painter.drawRoundedRect(cardRect(), kRadius, kRadius);
}

} // namespace zendor

#include "moc_toast_overlay.cpp"
