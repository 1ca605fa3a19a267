/*
 * Paints one tinted icon centred inside the padding, over a faint circle while the button is down.
 * The tint is worked out from the theme's colours at each paint, so no colour is stored.
 */
#include "core/widget/icon_button.h"

#include "core/widget/focus_ring.h"
#include "core/widget/theme/app_theme_provider.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

namespace zendor {

IconButton::IconButton(QString assetPath, PaletteColor tint, QSize iconSize, QWidget* parent)
    : QAbstractButton(parent), assetPath_(std::move(assetPath)), tint_(std::move(tint)), iconSize_(iconSize)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(*this, 8);
}

void IconButton::setAssetPath(QString assetPath)
{
    assetPath_ = std::move(assetPath);
    update();
}

void IconButton::setPadding(const QMargins& padding)
{
    padding_ = padding;
    updateGeometry();
}

bool IconButton::event(QEvent* event)
{
    // A name copied from the tooltip follows later tooltips; one set before the first tooltip is
    // left alone.
    if (event->type() == QEvent::ToolTipChange && (nameFromToolTip_ || accessibleName().isEmpty())) {
        setAccessibleName(toolTip());
        nameFromToolTip_ = true;
    }
    return QAbstractButton::event(event);
}

QSize IconButton::sizeHint() const
{
    // A 24 by 24 icon with the default padding of 8 asks for 40 by 40, which the press circle of
    // radius 20 just fills.
    return iconSize_.grownBy(padding_);
}

void IconButton::paintEvent(QPaintEvent*)
{
    const AppColors& colors = appThemeOf(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        QColor splash = tint_(colors);
        splash.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(splash);
        painter.drawEllipse(rect().center(), 20, 20);
    }
    QRect iconRect(QPoint(0, 0), iconSize_);
    // Uneven padding moves the icon: 16 on the left and 8 on the right shift it 4 pixels right.
    iconRect.moveCenter(rect().marginsRemoved(padding_).center());
    painter.drawPixmap(iconRect.topLeft(),
                       renderTintedSvg(assetPath_, iconSize_, tint_(colors), devicePixelRatioF(), layoutDirection()));
}

} // namespace zendor

#include "moc_icon_button.cpp"
