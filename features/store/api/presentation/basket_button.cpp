/*
 * Shows the basket icon as a button with a count badge floating over it. showCount feeds the text,
 * visibility and accessible name from one CartCount, so what is seen and what is read aloud agree.
 * The badge is in no layout, so placeBadge has to run after whatever changes its text, the
 * widget's size or the reading direction.
 */
#include "features/store/api/presentation/basket_button.h"

#include "core/widget/accessible_name.h"
#include "core/widget/icon_button.h"
#include "core/widget/theme/app_spacing.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace zendor::store {
namespace {

const QString kBasketName = QStringLiteral("سبد خرید");
constexpr QSize kIconSize{20, 20};
// Least width and height of the badge; at exactly 16 by 16 the style sheet's 8 px radius makes it
// a circle.
constexpr int kBadgeSize = 16;

// The badge is drawn apart from the icon; screen readers hear the count as part of the name.
QString basketName(const CartCount& count)
{
    if (!count.showsBadge())
        return kBasketName;
    return nameWithCount(kBasketName, QString::number(count.rows().value_or(0)));
}

} // namespace

BasketButton::BasketButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("basket"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::noMargins);
    button_ = new IconButton(
        QStringLiteral("assets/images/ic_basket.svg"), [](const AppColors& c) { return c.text; }, kIconSize, this);
    button_->setObjectName(QStringLiteral("basketButton"));
    button_->setAccessibleName(basketName(CartCount()));
    // An empty callback is allowed and makes a click do nothing.
    connect(button_, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    layout->addWidget(button_);
    // Laid over the button rather than beside it; taps go through to the button.
    badge_ = new QLabel(this);
    badge_->setObjectName(QStringLiteral("basketBadge"));
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    badge_->setStyleSheet(QStringLiteral(
        "QLabel { background: #D62246; color: white; border-radius: 8px; font-size: 10px; padding: 0 3px; }"));
    badge_->hide();
}

QRect BasketButton::iconRect() const
{
    // Worked out from the button's centre, so it holds only while the button draws its icon
    // centred and at kIconSize.
    QRect icon(QPoint(0, 0), kIconSize);
    icon.moveCenter(button_->geometry().center());
    return icon;
}

void BasketButton::showCount(const CartCount& count)
{
    badge_->setText(QString::number(count.rows().value_or(0)));
    badge_->setVisible(count.showsBadge());
    button_->setAccessibleName(basketName(count));
    // A longer number widens the size hint, and a new text alone brings no resize event, so the
    // badge is measured again here.
    placeBadge();
}

void BasketButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Mirroring swaps the icon's end corner without having to change the widget's size, so
    // resizeEvent can't be relied on for it.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeBadge();
}

void BasketButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeBadge();
}

// Centred on the icon's top end corner, then moved in until the whole badge lies inside.
void BasketButton::placeBadge()
{
    // At least the minimum size, yet never larger than the basket, so that a place fully inside it
    // exists.
    const QSize size = badge_->sizeHint().expandedTo({kBadgeSize, kBadgeSize}).boundedTo(this->size());
    const QRect icon = iconRect();
    const QPoint corner = isRightToLeft() ? icon.topLeft() : icon.topRight();
    QRect badge(QPoint(0, 0), size);
    badge.moveCenter(corner);
    // In a basket 30 px wide and filled by its button, the icon spans x 5 to 24; a 16 px badge
    // centred on 24 would start at 17 and is pulled back to 14. The max keeps the upper bound from
    // dropping below 0, which std::clamp requires.
    badge.moveLeft(std::clamp(badge.left(), 0, std::max(0, width() - size.width())));
    badge.moveTop(std::clamp(badge.top(), 0, std::max(0, height() - size.height())));
    badge_->setGeometry(badge);
    badge_->raise();
}

} // namespace zendor::store

#include "moc_basket_button.cpp"
